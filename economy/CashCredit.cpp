/*
 * Books one wallet movement: the entry is built first, then balance and history are changed
 * together.
 */
#include "economy/CashCredit.h"

#include "core/ktGameCommonData.h"
#include "economy/ktGameData.h"
#include "economy/ktGameWalletData.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"

walletData CashCredit::credit(engine::Engine& engine, float amount, const std::string& type) {
  walletData entry{amount, type, engine::Clock::dateTime(engine.clock().now())};
  ktGameData& data = ktGameData::of(engine);
  // Without a user record the caller still gets the dated entry, but neither the wallet nor
  // interactiveWalletData changes.
  if (!data.hasUserData()) return entry;
  auto pay = [&] {
    data.addCash(amount);
    ktGameWalletData::of(engine).addWalletData(entry);
  };
  if (engine::Prefs* prefs = data.prefs()) prefs->transaction(pay);
  else pay();
  ktGameCommonData::of(engine).interactiveWalletData = entry;
  return entry;
}
