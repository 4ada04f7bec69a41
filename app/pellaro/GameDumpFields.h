#pragma once

namespace engine {
class Engine;
}

// Registers the game's fields of the scene dump with an engine.
void addGameDumpFields(engine::Engine& engine);
