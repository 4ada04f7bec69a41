#pragma once

namespace engine {
class Engine;
}

// Registers the game's layers, templates and scenes with an engine, and names the first scene.
struct GameInstall {
  const char* firstScene = nullptr;  // null while no scene is registered
};

GameInstall installGame(engine::Engine& engine);
