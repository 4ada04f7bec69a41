#pragma once
#include "core/CallBack.h"

namespace engine {
class Engine;
}

// Where the reward features' windows plug into the buttons that open them (the top user bar,
// the work screens, the tips). Each opener is filled by the layer that owns that window while
// the window exists, and emptied when it goes; a caller tests it before invoking, and an empty
// opener means the feature is not there.
struct FeatureWindows {
  static FeatureWindows& of(engine::Engine& engine);

  CallBack<> wallet;         // the cash-out window
  CallBack<> hideWallet;
  CallBack<> signin;         // the daily sign-in calendar
  CallBack<> newPlayerGift;  // the newcomer missions
  CallBack<> luckyWheel;
  CallBack<> timedBonus;
  CallBack<> quickRedPack;
  CallBack<> miniWallet;
  CallBack<> work;           // the work system's main window
  CallBack<> share;          // invitations
  CallBack<> rateUs;
  CallBack<> login;          // the login prompt a cash-out needs
  CallBack<> refreshUserBar; // the top bar's name, head and red points after a change

  // Runs an opener when it is there; false when it is not.
  static bool open(const CallBack<>& opener) {
    if (!opener) return false;
    opener();
    return true;
  }
};
