/*
 * Runs the record stores through their two shared moments, loading at start-up and the change of
 * day. Both go through the stores in a fixed order, user record first. startsNewDay ties the
 * rollover to the day stamp by passing it as a callback, so callers ask about the day and need not
 * roll anything over themselves.
 */
#include "scenes/RecordStores.h"

#include "bridge/AdStrategy.h"
#include "bridge/InterstitialPacing.h"
#include "core/GameSettings.h"
#include "daily/DailySignin.h"
#include "daily/LuckyWheel.h"
#include "daily/NewcomerMissions.h"
#include "economy/DailyAllowance.h"
#include "economy/DayStamp.h"
#include "economy/MissionActivity.h"
#include "economy/PaidTiers.h"
#include "economy/Player.h"
#include "economy/ServerBooks.h"
#include "economy/WalletHistory.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "flow/RateUsStore.h"
#include "share/ShareStore.h"
#include "wallet/CheckInStore.h"
#include "work/WorkStore.h"

void loadRecordStores(engine::Engine& engine) {
  Player::of(engine).load();
  DailyAllowance::quickRedPack(engine).load();
  MissionActivity::of(engine).load();
  WalletHistory::of(engine).load();
  ServerBooks& books = ServerBooks::of(engine);
  // The books must be in memory before pump can find credits left over from an earlier run.
  books.load();
  // Credits a run before left unreported (it ended, or lost the server) go first.
  books.pump();
  PaidTiers::cashOut(engine).load();
  PaidTiers::email(engine).load();
  DailyAllowance::timedBonus(engine).load();
  WorkStore::of(engine).load();
  ShareStore::of(engine).load();
  CheckInStore::of(engine).load();
  AdStrategy::of(engine).load();
  InterstitialPacing::of(engine).load();
  RateUsStore::of(engine).load();
}

void rollOverRecordStores(engine::Engine& engine) {
  const std::string today = engine.clock().today();
  const int maxStreak = GameSettings::of(engine).maxContinueDay;
  // The four parts share one edit of the user record, so they change it together; Player's own
  // rollover, the one given the date, goes first.
  Player::of(engine).edit([&](UserRecord& r) {
    Player::rollOver(r, today);
    newcomerMissions::rollOver(r);
    dailySignin::rollOver(r, maxStreak);
    luckyWheel::rollOver(r);
  });
  DailyAllowance::quickRedPack(engine).rollOver();
  MissionActivity::of(engine).rollOver();
  DailyAllowance::timedBonus(engine).rollOver();
  // Reads showLevel from the player, so the user record must be loaded by now.
  WorkStore::of(engine).resetDay(Player::of(engine).showLevel);
  CheckInStore::of(engine).rollOver();
}

bool startsNewDay(engine::Engine& engine, const std::string& today, DaySource source) {
  return DayStamp::isNewDay(engine, today, source, [&engine] { rollOverRecordStores(engine); });
}
