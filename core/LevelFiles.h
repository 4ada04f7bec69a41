#pragma once

namespace engine {
class Resources;
}

// The numbered level files and the endless level played after them.
namespace levelFiles {

inline constexpr int kLastNumbered = 100;
inline constexpr int kEndless = 101;  // played after the last numbered level, forever

// How many numbered level files there are: "Levels/1", "Levels/2" … up to the first number
// missing, at most kLastNumbered.
int numbered(const engine::Resources& resources);

}  // namespace levelFiles
