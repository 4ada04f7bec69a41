/*
 * Probes level files upward from 1, so with 1, 2 and 4 present it returns 2.
 */
#include "core/LevelFiles.h"

#include <string>

#include "engine/Resources.h"

namespace levelFiles {

int numbered(const engine::Resources& resources) {
  int n = 0;
  while (n < kLastNumbered && !resources.locate("Levels/" + std::to_string(n + 1)).empty()) ++n;
  return n;
}

}  // namespace levelFiles
