#pragma once

namespace engine {
class Engine;
}

// The load sequence of the engine's record stores, every subsystem's, in their fixed order:
// the level counter and the user record, the reward stores, the work and share stores, the
// sign-in store, the two advertisement stores and the rate store. It also plugs the work
// store's daily update into the user record's rollover. The loading scene runs it once.
void loadRecordStores(engine::Engine& engine);
