#pragma once
#include <optional>

#include "core/NextCashOut.h"

class WalletWindowBase;

// The next cash-out of a wallet: the first tier that can be asked for now; else the first unpaid
// tier, in the wallet's order, that can ever be asked for, with the wallet's refusal as its
// condition. Changes nothing.
std::optional<NextCashOut> pickNextCashOut(engine::Engine& engine, WalletWindowBase& wallet);
