#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class Engine;
class Canvas;
class Graphic;

// One sorting root canvas with its graphics in drawing order (back to front).
struct CanvasBatch {
  Canvas* canvas = nullptr;
  int layer = 0;
  int order = 0;
  uint64_t sequence = 0;  // the order canvases were found in, for ties
  struct Item {
    Graphic* graphic;
    bool blocksRaycasts;  // no CanvasGroup above it switches touches off
  };
  std::vector<Item> items;
};

// Every active sorting root canvas of the engine's scenes, back to front; each canvas is
// placed for the camera first.
std::vector<CanvasBatch> collectCanvases(Engine& engine);

}  // namespace engine
