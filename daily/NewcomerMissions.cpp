/*
 * Reads and changes the mission fields of the user record. Changes go through Player::edit(),
 * except rollOver(), which alters the record its caller passes in. addProgress() turns points into
 * two pass flags, and tierUnlocked() answers from those flags instead of comparing points again.
 */
#include "daily/NewcomerMissions.h"

#include <algorithm>
#include <string>

#include "core/Analytics.h"
#include "core/GameSettings.h"
#include "core/Names.h"
#include "economy/Player.h"

namespace newcomerMissions {

int day(engine::Engine& engine) { return Player::of(engine).record().missionDay; }

int progress(engine::Engine& engine) { return Player::of(engine).record().missionProgress; }

void addProgress(engine::Engine& engine, int points) {
  const GameSettings& settings = GameSettings::of(engine);
  Player::of(engine).edit([&engine, &settings, points](UserRecord& r) {
    r.missionProgress += points;
    Analytics::of(engine).send(names::analytics::daily::kMissionProgress, std::to_string(r.missionProgress));
    // The flags are only ever set here, so a passed tier stays passed. One addition can pass both:
    // with thresholds 100 and 300, going from 90 to 340 sets the two together.
    if (r.cashOutMission1Passed == 0 && r.missionProgress >= settings.missionProgress_Pass1) r.cashOutMission1Passed = 1;
    if (r.cashOutMission2Passed == 0 && r.missionProgress >= settings.missionProgress_Pass2) r.cashOutMission2Passed = 1;
  });
}

bool tierUnlocked(engine::Engine& engine, int tier) {
  const UserRecord& r = Player::of(engine).record();
  if (tier == 1) return r.cashOutMission1Passed != 0;
  if (tier == 2) return r.cashOutMission2Passed != 0;
  return false;
}

bool claimed(engine::Engine& engine, int day, int order) {
  const auto& claims = Player::of(engine).record().claimedMissions;
  return std::find(claims.begin(), claims.end(), MissionClaim{day, order}) != claims.end();
}

void claim(engine::Engine& engine, int day, int order) {
  // Leaving early on a repeated claim keeps both the event and the stored entry to one per
  // mission.
  if (!Player::of(engine).hasUserData() || claimed(engine, day, order)) return;
  Analytics::of(engine).send(names::analytics::daily::kMissionDayPrefix + std::to_string(day),
                             std::to_string(day) + "_" + std::to_string(order));
  Player::of(engine).edit([day, order](UserRecord& r) { r.claimedMissions.push_back({day, order}); });
}

void rollOver(UserRecord& record) { record.missionDay += 1; }

}  // namespace newcomerMissions
