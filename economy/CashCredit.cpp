#include "economy/CashCredit.h"

#include "core/GameSettings.h"
#include "economy/Player.h"
#include "economy/ServerBooks.h"
#include "economy/WalletHistory.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"

WalletEntry CashCredit::credit(engine::Engine& engine, float amount, const std::string& type) {
  WalletEntry entry{amount, type, engine::Clock::dateTime(engine.clock().now())};
  Player& data = Player::of(engine);
  // Cash that the store would lose (kept in memory only) is not paid.
  if (!data.paysCash()) return entry;
  ServerBooks& books = ServerBooks::of(engine);
  auto pay = [&] {
    data.addCash(amount);
    // Reported to the server's books; queued with the credit, so neither is kept without the other.
    entry.entryId = books.recordCredit(entry);
    WalletHistory::of(engine).addWalletData(entry);
  };
  data.prefs()->transaction(pay);
  books.pump();
  GameSettings::of(engine).interactiveWalletData = entry;
  return entry;
}
