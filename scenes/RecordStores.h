#pragma once
#include <string>

#include "economy/DayStamp.h"

namespace engine {
class Engine;
}

// The load sequence of the engine's record stores, every feature's, in their fixed order:
// the level counter and the user record, the reward stores, the work and share stores, the
// sign-in store, the two advertisement stores and the rate store. The loading scene runs it
// once.
void loadRecordStores(engine::Engine& engine);

// The day rollover of every store that keeps a day's allowances, in its order: the user
// record with the newcomer missions', the sign-in's and the wheel's parts of it, the quick red
// pack, the mission counters, the timed bonus, the work store and the wallet's check-in.
void rollOverRecordStores(engine::Engine& engine);

// Whether `today` (from `source`) starts a new day by the stored day stamp; on a new day the
// stamp moves and every store rolls over, in one write.
bool startsNewDay(engine::Engine& engine, const std::string& today, DaySource source = DaySource::Device);
