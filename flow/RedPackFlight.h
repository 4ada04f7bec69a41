#pragma once
#include "core/CallBack.h"
#include "engine/Component.h"
#include "engine/Math.h"

// A removed red-packet bubble on its way to the packet counter: it dips a little, rises to the
// counter turning as it goes, and on arrival runs its callback and removes the bubble.
class RedPackFlight : public engine::Component {
 public:
  static constexpr float kFlightSeconds = 0.5f;
  static constexpr float kArriveSeconds = 0.6f;
  static constexpr float kTurnPerFrame = -10.f;  // clockwise as the player sees it

  engine::Vec2 from, to;
  CallBack<> arrived;

  void start() override;
  void lateUpdate() override;

  // The flight's place at `elapsed` seconds.
  static engine::Vec2 at(engine::Vec2 from, engine::Vec2 to, float elapsed);

 private:
  double started_ = 0;
  bool reached_ = false;  // t reached the arrival time: the bubble goes on the next frame
};
