#pragma once
#include <string>

#include "core/CallBack.h"

class Ball;

// Where the layers that come on top of the field plug in: special bubbles, red packets, sound
// and praise. An empty hook means that layer is not there, and the field does without it:
// a power-up does nothing, no bubble becomes a red packet, no sound plays, no praise shows.
struct FieldHooks {
  // Fires a bubble's power-up (it is marked as fired already); calls `done` when finished.
  static inline CallBack<Ball&, CallBack<>> executePowerup;
  // The lights and clouds touching a bubble react to its match check.
  static inline CallBack<Ball&> findLight;
  // A bubble became a red packet: attach its decoration.
  static inline CallBack<Ball&> addRedDecoration;
  // A removed red-packet bubble flies to the counter, pays its packet and removes itself.
  static inline CallBack<Ball&> flyRedPackToTarget;
  // A named clip of the sound set.
  static inline CallBack<const std::string&> playSound;
  // The praise banner after a long pop sequence: true for the larger praise.
  static inline CallBack<bool> showPraise;

  static bool redPacketsEnabled() { return static_cast<bool>(addRedDecoration) && static_cast<bool>(flyRedPackToTarget); }
  static void sound(const std::string& clip) {
    if (playSound) playSound(clip);
  }
  static void reset() {
    executePowerup = nullptr;
    findLight = nullptr;
    addRedDecoration = nullptr;
    flyRedPackToTarget = nullptr;
    playSound = nullptr;
    showPraise = nullptr;
  }
};
