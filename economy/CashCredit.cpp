#include "economy/CashCredit.h"

#include "core/ktGameCommonData.h"
#include "economy/ktGameData.h"
#include "economy/ktGameWalletData.h"
#include "engine/Clock.h"
#include "engine/Prefs.h"

walletData CashCredit::credit(float amount, const std::string& type, const engine::Clock& clock) {
  walletData entry{amount, type, engine::Clock::dateTime(clock.now())};
  if (!ktGameData::hasUserData()) return entry;
  auto pay = [&] {
    ktGameData::addCash(amount);
    ktGameWalletData::addWalletData(entry);
  };
  if (engine::Prefs* prefs = ktGameData::prefs()) prefs->transaction(pay);
  else pay();
  ktGameCommonData::interactiveWalletData = entry;
  return entry;
}
