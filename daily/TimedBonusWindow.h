#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/WeakRef.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The timed bonus: a rewarded video unlocks a 3-2-1 countdown, then the player taps the big
// button for 4 to 7 seconds and earns lives, or lives and cash, by the number of taps. A use of
// the day and the 600-second wait are spent when the video was watched, whatever the taps.
class TimedBonusWindow : public engine::Component, public engine::Referable {
 public:
  struct Parts {
    engine::GameObject* maskBG = nullptr;
    engine::GameObject* handTips = nullptr;
    engine::GameObject* inputTips = nullptr;
    engine::GameObject* btnStartTips = nullptr;
    engine::GameObject* btnInputTips = nullptr;
    engine::GameObject* WaitTimeStart = nullptr;  // the start mark after the countdown
    engine::Text* lbWaitTime = nullptr;           // the countdown digit
    engine::Text* lbPlayTime = nullptr;           // uses left today
    engine::Text* lbHowTo = nullptr;              // what to do before the game; too few taps after it
    engine::Image* Imgprogress = nullptr;         // the tap bar; its children are the strike tips
  };
  Parts parts;

  float minTime = 4.f;
  float MaxTime = 7.f;
  float delTime = 0.f;  // tapping time left
  int addNum = 0;       // taps counted in this game
  bool isStart = false;
  bool isWait = false;
  bool finished = false;  // a game of too few taps ended: the button is spent until reopened
  static constexpr std::array<int, 3> inputRewardNumList{15, 25, 40};
  static constexpr std::array<float, 3> fillAmountList{0.21f, 0.52f, 0.93f};

  // The bar's fill for n taps.
  static float barFill(int n);

  void onEnable() override;
  void update() override;
  void inputOk();  // the big button: start, then tap; nothing once finished
  void toWait();
  void CloseWindow();  // closes only while no tapping game runs

 private:
  engine::Routine countdown();
  void payOut();
  void showStrike(float fill);
  void showPlayTime();
  void close();
};
