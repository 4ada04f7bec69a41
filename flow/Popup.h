#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/WeakRef.h"

namespace engine {
class Button;
class Text;
}

// A popup's part that waits for the opening animation to end (the level-end packet, the score
// popup, the pre-level popup's stars).
class PopupContent {
 public:
  virtual void OnAnimationFinished() = 0;

 protected:
  ~PopupContent() = default;
};

// The button handlers of one popup, on the popup's root object: what a button does depends on
// the popup's name. Opening plays a short pop of `panel`, then OnFinished.
class Popup : public engine::Component, public engine::Referable {
 public:
  struct Parts {
    engine::Transform* panel = nullptr;     // what the opening animation scales; none: no animation
    PopupContent* content = nullptr;        // told when the opening animation ends
    engine::Button* closeButton = nullptr;  // what the back key presses while it can be pressed
    engine::Text* PriceRefill = nullptr;    // the life shop's refill price, in gems
  };
  Parts parts;
  bool PlayOnEnable = true;

  void onEnable() override;

  void OnFinished();
  void PlaySoundButton();
  void CloseMenu();
  void Pause();
  void ShowMenu(engine::GameObject* menu);
  void ShowLoading(engine::GameObject* obj);
  void GoToMap();
  void LoseLifeAndGoMap();
  void Play();
  void RestartLevel();
  void PlayTutorial();
  void GoOnFailed();
  void Next();
  void BuyGems();
  void Buy(engine::GameObject& pack);
  void BuyLifeShop();
  void BuyLife();
  void ShowAds();
  void ShowGameOver();
  void ShowSettings(engine::GameObject& panel);
  void Quit();
  void Info() {}
  void FaceBookLogin() {}
  void FaceBookLogout() {}
  void Share() {}

  // Whether the back key can close this popup now: its close button is shown and reachable.
  bool closable() const;

 private:
  engine::Routine open();
  void hide();
  void startLevel();
  void continueByVideo();
  bool continued_ = false;  // the continue offer paid out for this opening
};
