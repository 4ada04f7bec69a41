/*
 * Holds the e-mail tiers' paid flags in memory and writes the whole list back whenever a tier
 * completes; until loading_UserData runs, the flags are zero and prefs_ is null.
 */
#include "economy/KtGameIECashOutData.h"
#include "engine/Engine.h"

#include "economy/TierFlags.h"

KtGameIECashOutData& KtGameIECashOutData::of(engine::Engine& engine) { return engine.services().get<KtGameIECashOutData>(); }

void KtGameIECashOutData::loading_UserData() {
  engine::Prefs& prefs = engine_.prefs();
  prefs_ = &prefs;
  flags_ = loadTierFlags(prefs, Key, MaxTixianButtonNum);
}

void KtGameIECashOutData::writeTXD_Data() { writeTierFlags(prefs_, Key, flags_); }

void KtGameIECashOutData::TixianComPlete(int id) {
  // With three tiers, ids 0 to 2 pass; id 3 returns without writing.
  if (id < 0 || id >= MaxTixianButtonNum) return;
  flags_[static_cast<std::size_t>(id)] = 1;
  writeTXD_Data();
}

int KtGameIECashOutData::GetCashOutData(int id) {
  if (id < 0 || id >= MaxTixianButtonNum) return -1;
  return flags_[static_cast<std::size_t>(id)];
}
