#pragma once
#include <optional>

#include "engine/Component.h"

namespace engine {

class Engine;

// When an engine needs its next frame, for a window that rests while nothing changes: at the
// next refresh (something moves or polls every frame), at a game or real time (a routine's
// wait, a delayed call, a countdown's next second), or only when input or a message comes.
struct FrameNeed {
  const char* busy = nullptr;  // what needs every frame; null when nothing does
  // What only decorates (an endless loop such as a pointing hand or a glow, a slow drift):
  // while nothing is busy, it needs frames at the rate an eye follows it, not every refresh.
  const char* decoration = nullptr;
  std::optional<double> gameTime, realTime;  // Time::time and Time::unscaledTime to wake at
};

FrameNeed frameNeed(Engine& engine);

// Wake-up times that components ask for, because only they know when what they show changes
// (a countdown label asks for its next whole second). Each request holds for one wake-up.
class FrameRequests : public Component {
 public:
  static FrameRequests& of(Engine& engine);
  void atGameTime(double t);
  void atRealTime(double t);
  std::optional<double> gameTime() const { return game_; }
  std::optional<double> realTime() const { return real_; }
  // Forgets the requests that are due.
  void passed(double gameNow, double realNow);

 private:
  std::optional<double> game_, real_;
};

}  // namespace engine
