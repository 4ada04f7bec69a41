#pragma once

namespace engine {
class Engine;
}
struct UserRecord;

// The newcomer missions' state in the user record: the mission day (0 on the first day), the
// missions claimed, and the progress their claims earn, which unlocks the two newcomer cash-out
// tiers at their thresholds. Changes are written at once; before the user record is loaded
// nothing changes.
namespace newcomerMissions {

int day(engine::Engine& engine);

int progress(engine::Engine& engine);
// Adds to the progress (told to analytics) and unlocks the tiers it reaches.
void addProgress(engine::Engine& engine, int points);
// Whether newcomer cash-out tier 1 or 2 is unlocked; false for any other tier.
bool tierUnlocked(engine::Engine& engine, int tier);

bool claimed(engine::Engine& engine, int day, int order);
// Records the claim of mission (day, order) once, told to analytics.
void claim(engine::Engine& engine, int day, int order);

// The missions' part of the day rollover of the user record: the next mission day.
void rollOver(UserRecord& record);

}  // namespace newcomerMissions
