#pragma once
#include <string>
#include <vector>

namespace engine {
class PictureCache;
}

// The game's pictures that no artist drew yet, generated in code and the same on every run.
// Each is registered by name; a PNG of that name under resources/Pictures/ replaces it.
namespace art {

// Bubble pictures ("ball_*", "power_*") are this many world units across at scale 1.
constexpr float kBallWorldSize = 0.70f;
constexpr const char* kBallColors[] = {"BLUE", "GREEN", "RED", "VIOLET", "YELLOW", "ORANGE"};

void registerPictures(engine::PictureCache& cache);
// Every name registerPictures adds, grouped as a gallery shows them.
std::vector<std::string> pictureNames();

}  // namespace art
