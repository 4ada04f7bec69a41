#include "economy/PaidTiers.h"
#include "engine/Engine.h"

#include "economy/TierFlags.h"

PaidTiers& PaidTiers::of(engine::Engine& engine) { return engine.services().get<PaidTiers>(); }

void PaidTiers::loading_UserData() {
  engine::Prefs& prefs = engine_.prefs();
  prefs_ = &prefs;
  flags_ = loadTierFlags(prefs, Key, MaxCashOutButtonNum);
}

void PaidTiers::writeTXD_Data() { writeTierFlags(prefs_, Key, flags_); }

void PaidTiers::CashOutComplete(int id) {
  if (id < 0 || id >= MaxCashOutButtonNum) return;
  flags_[static_cast<std::size_t>(id)] = 1;
  writeTXD_Data();
}

int PaidTiers::getMyCashOutData(int id) {
  if (id < 0 || id >= MaxCashOutButtonNum) return -1;
  return flags_[static_cast<std::size_t>(id)];
}
