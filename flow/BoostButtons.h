#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class Scene;
}

// The three boost buttons of the level, from the scene file's "boosts" entry: a canvas of their
// own beside the launcher, each button a badge with its stored count and the tick it shows
// while applied. Throws std::runtime_error naming the entry for values of the wrong kind.
void buildBoostButtons(engine::Scene& scene, const nlohmann::json& boosts);
