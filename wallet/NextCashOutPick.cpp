/*
 * Asks the wallet for its first eligible tier and, failing that, walks the tiers from 0 and
 * returns at the first one not skipped.
 */
#include "wallet/NextCashOutPick.h"

#include "core/CashText.h"
#include "core/Texts.h"
#include "economy/Player.h"
#include "wallet/WalletWindowBase.h"

namespace {

constexpr const char* kBalanceNeeded = "Balance of {} needed";

}  // namespace

std::optional<NextCashOut> pickNextCashOut(engine::Engine& engine, WalletWindowBase& wallet) {
  const int tiers = static_cast<int>(wallet.tierButtons().size());
  // An index outside the button list or a negative amount counts as no ready tier, and the loop
  // below decides instead.
  if (const int ready = wallet.firstEligibleTier(); ready >= 0 && ready < tiers && wallet.tierAmount(ready) >= 0)
    return NextCashOut{ready, wallet.tierAmount(ready), ""};
  for (int tier = 0; tier < tiers; ++tier) {
    if (wallet.paid(tier) || !wallet.everAsked(tier) || wallet.tierAmount(tier) < 0) continue;
    const float amount = wallet.tierAmount(tier);
    const Texts& texts = Texts::of(engine);
    // A short balance is reported ahead of any refusal: with 3 of 10 dollars the condition names
    // the 10, whatever else the tier waits on.
    if (Player::of(engine).getCash() < amount)
      return NextCashOut{tier, amount, texts.format(kBalanceNeeded, cashText(engine, amount)), true};
    // Otherwise the refusal is what stands in the way: the tip the wallet gives, in the player's language.
    return NextCashOut{tier, amount, texts.inLanguage(wallet.refusal(tier))};
  }
  return std::nullopt;
}
