#pragma once

namespace engine {
class Engine;
}

// The "loading" scene: a backdrop with a progress bar and the `loading` component.
void registerLoadingScene(engine::Engine& engine);
