/*
 * Holds one flag per cash-out tier and saves the whole set when a tier is taken. The daily
 * check-in reads these flags to decide whether its day may advance.
 */
#include "economy/ktGameTixianData.h"
#include "engine/Engine.h"

#include "economy/TierFlags.h"

ktGameTixianData& ktGameTixianData::of(engine::Engine& engine) { return engine.services().get<ktGameTixianData>(); }

void ktGameTixianData::loading_UserData() {
  engine::Prefs& prefs = engine_.prefs();
  prefs_ = &prefs;
  flags_ = loadTierFlags(prefs, Key, MaxTixianButtonNum);
}

void ktGameTixianData::writeTXD_Data() { writeTierFlags(prefs_, Key, flags_); }

void ktGameTixianData::TixianComPlete(int id) {
  if (id < 0 || id >= MaxTixianButtonNum) return;
  flags_[static_cast<std::size_t>(id)] = 1;
  writeTXD_Data();
}

int ktGameTixianData::getMyTixianData(int id) {
  // Returning -1 keeps a bad id apart from 0, a tier not yet taken; the valid ids are 0 to 10.
  if (id < 0 || id >= MaxTixianButtonNum) return -1;
  return flags_[static_cast<std::size_t>(id)];
}
