#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class Scene;
}

// The four power-up lamps beside the field, from the scene file's "lamps" entry: a canvas of
// their own, each lamp a button with its gauge, glow, power-up and colour mark, and a lightning
// object that flies from it to the catapult when it is used. Throws std::runtime_error naming
// the entry for values of the wrong kind.
void buildLamps(engine::Scene& scene, const nlohmann::json& lamps);
