#pragma once
#include <functional>
#include <string>

#include "core/CallBack.h"

namespace engine {
class Engine;
}
class Ball;

// Where the layers that come on top of the field plug in: red packets, sound and praise. An
// empty hook means that layer is not there, and the field does without it: no bubble becomes a
// red packet, no sound plays, no praise shows. One set per engine.
struct FieldHooks {
  static FieldHooks& of(engine::Engine& engine);

  // A bubble became a red packet: attach its decoration.
  CallBack<Ball&> addRedDecoration;
  // A removed red-packet bubble flies to the counter, pays its packet and removes itself.
  CallBack<Ball&> flyRedPackToTarget;
  // A named clip of the sound set; the limited one plays a clip at most once a frame.
  CallBack<const std::string&> playSound;
  CallBack<const std::string&> playLimitSound;
  // The praise banner after a long pop sequence: true for the larger praise.
  CallBack<bool> showPraise;
  // The world height above which the HUD covers the field; empty: none covers it. The field
  // never scrolls its goal under it.
  std::function<float()> visibleTop;

  bool redPacketsEnabled() const { return static_cast<bool>(addRedDecoration) && static_cast<bool>(flyRedPackToTarget); }
  void sound(const std::string& clip) const {
    if (playSound) playSound(clip);
  }
  void limitedSound(const std::string& clip) const {
    if (playLimitSound) playLimitSound(clip);
  }
};
