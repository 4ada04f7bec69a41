#pragma once
#include <string>

#include "core/walletData.h"

namespace engine {
class Clock;
}

// The one way money enters (or, negative, leaves) the wallet: the balance and its history
// entry are written in one preference transaction, so a completed credit is never lost or
// half-written. The entry becomes ktGameCommonData::interactiveWalletData for the cash window.
// Pass rewards through ktGameData::saveLineCash first. Nothing happens before the user record
// is loaded.
struct CashCredit {
  static walletData credit(float amount, const std::string& type, const engine::Clock& clock);
};
