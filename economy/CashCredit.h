#pragma once
#include <string>

#include "core/WalletEntry.h"

namespace engine {
class Engine;
}

// The one way money enters (or, negative, leaves) the wallet of the engine's player: the
// balance and its history entry are written in one preference transaction, so a completed
// credit is never lost or half-written. The entry, dated by the engine's clock, becomes
// GameSettings::interactiveWalletData for the cash window; the credit is queued for the server's
// books in the same transaction (ServerBooks). Pass rewards through Player::capBalance first.
// Nothing happens before the user record is loaded, nor when the store keeps it in memory only
// (Player::paysCash).
struct CashCredit {
  static WalletEntry credit(engine::Engine& engine, float amount, const std::string& type);
};
