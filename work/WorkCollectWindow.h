#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/WeakRef.h"

namespace engine {
class Text;
}
class WorkCanvasManager;

// The collect window: the points on offer, or many more for watching a video. The close
// button, which takes the plain amount, shows only after 3 seconds.
class WorkCollectWindow : public engine::Component, public engine::Referable {
 public:
  static constexpr float CloseDelay = 3.f;

  struct Parts {
    WorkCanvasManager* mgr = nullptr;
    engine::Text* lbBasic = nullptr;   // "+" + the points on offer
    engine::Text* lbDouble = nullptr;  // the multiplied amount, a bare number
    engine::GameObject* btnClose = nullptr;
  };
  Parts parts;

  int willDoubleWallet = 0;

  void GetBasic();
  void GetDouble();

  void onEnable() override;

 private:
  engine::Routine showCloseLater();
  // One grant per showing: a second tap, or a video answer after the plain take, pays nothing.
  bool settled_ = false;
  int showing_ = 0;  // counts the showings, so an answer reaches only the one that asked
};
