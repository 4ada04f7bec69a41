#include "scenes/RecordStores.h"

#include "bridge/AdStrategy.h"
#include "bridge/InterstitialPacing.h"
#include "economy/DayStamp.h"
#include "economy/EmailPaidTiers.h"
#include "economy/MissionActivity.h"
#include "economy/PaidTiers.h"
#include "economy/Player.h"
#include "economy/QuickRedPackStore.h"
#include "economy/TimedBonusStore.h"
#include "economy/WalletHistory.h"
#include "flow/RateUsStore.h"
#include "share/ShareStore.h"
#include "wallet/CheckInStore.h"
#include "work/WorkStore.h"

void loadRecordStores(engine::Engine& engine) {
  Player::of(engine).loading_UserData();
  QuickRedPackStore::of(engine).loading_UserData();
  MissionActivity::of(engine).loading_UserData();
  WalletHistory::of(engine).loading_UserData();
  PaidTiers::of(engine).loading_UserData();
  EmailPaidTiers::of(engine).loading_UserData();
  TimedBonusStore::of(engine).loading_UserData();
  WorkStore::of(engine).loading_WorkData();
  ShareStore::of(engine).loading_UserData();
  CheckInStore::of(engine).loading_Data();
  AdStrategy::of(engine).loading_UserData();
  InterstitialPacing::of(engine).loading_UserData();
  RateUsStore::of(engine).loading_UserData();
}

void rollOverRecordStores(engine::Engine& engine) {
  Player::of(engine).DataUpdate();
  QuickRedPackStore::of(engine).DataUpdate();
  MissionActivity::of(engine).DataUpdate();
  TimedBonusStore::of(engine).DataUpdate();
  WorkStore::of(engine).DataUpdate();
  CheckInStore::of(engine).DataUpdate();
}

bool startsNewDay(engine::Engine& engine, const std::string& today) {
  return DayStamp::isNewplayerUpload(engine, today, [&engine] { rollOverRecordStores(engine); });
}
