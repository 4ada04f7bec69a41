#pragma once

namespace engine {
class Engine;
}

namespace art {

// Gives an engine the game's generated pictures and its synthesised clip set
// (resources/Sounds/clips.json). Safe to call more than once.
void install(engine::Engine& engine);

}  // namespace art
