#include "economy/EmailPaidTiers.h"
#include "engine/Engine.h"

#include "economy/TierFlags.h"

EmailPaidTiers& EmailPaidTiers::of(engine::Engine& engine) { return engine.services().get<EmailPaidTiers>(); }

void EmailPaidTiers::loading_UserData() {
  engine::Prefs& prefs = engine_.prefs();
  prefs_ = &prefs;
  flags_ = loadTierFlags(prefs, Key, MaxCashOutButtonNum);
}

void EmailPaidTiers::writeTXD_Data() { writeTierFlags(prefs_, Key, flags_); }

void EmailPaidTiers::CashOutComplete(int id) {
  if (id < 0 || id >= MaxCashOutButtonNum) return;
  flags_[static_cast<std::size_t>(id)] = 1;
  writeTXD_Data();
}

int EmailPaidTiers::GetCashOutData(int id) {
  if (id < 0 || id >= MaxCashOutButtonNum) return -1;
  return flags_[static_cast<std::size_t>(id)];
}
