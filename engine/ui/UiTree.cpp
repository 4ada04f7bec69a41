/*
 * Gathers enabled graphics into one batch per sorting root canvas. collectCanvases looks for roots
 * in the persistent scene and then the active one, fits each to the camera, has walk fill its
 * batch depth first, and finally sorts the batches by layer and order.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

void walk(GameObject& o, bool blocks, CanvasBatch& out, bool isRoot) {
  if (!o.activeSelf() || o.destroyed()) return;
  // A nested canvas with its own sorting gets a separate batch, so its subtree is left out here.
  // The root is exempt, or it would skip itself.
  if (!isRoot)
    if (auto* c = o.getComponent<Canvas>(); c && c->overrideSorting && c->enabled()) return;
  if (auto* g = o.getComponent<CanvasGroup>(); g && !g->blocksRaycasts) blocks = false;
  for (auto& comp : o.components())
    if (auto* g = dynamic_cast<Graphic*>(comp.get()); g && g->enabled()) out.items.push_back({g, blocks});
  // Children come after their parent's graphics and so are drawn over them.
  for (Transform* ch : o.transform().children()) walk(ch->gameObject(), blocks, out, false);
}

}  // namespace

std::vector<CanvasBatch> collectCanvases(Engine& engine) {
  std::vector<CanvasBatch> out;
  SortingLayers& layers = SortingLayers::of(engine);
  uint64_t seq = 0;
  for (Scene* scene : {&engine.persistentScene(), &engine.activeScene()}) {
    scene->forEachObject([&](GameObject& o) {
      auto* c = o.getComponent<Canvas>();
      if (!c || !c->enabled() || o.destroyed() || !o.activeInHierarchy()) return;
      if (o.transform().parent() && !c->overrideSorting) return;
      c->fitToCamera(engine.camera());
      CanvasBatch b;
      b.canvas = c;
      b.layer = layers.index(c->sortingLayer);
      b.order = c->sortingOrder;
      b.sequence = seq++;
      bool blocks = true;
      // walk sees groups only from the canvas down, so those above are checked here.
      for (const Transform* t = o.transform().parent(); t; t = t->parent())
        if (auto* g = t->gameObject().getComponent<CanvasGroup>(); g && !g->blocksRaycasts) blocks = false;
      walk(o, blocks, b, true);
      out.push_back(std::move(b));
    });
  }
  // Stable, so ties keep the order in which they were found.
  std::stable_sort(out.begin(), out.end(), [](const CanvasBatch& a, const CanvasBatch& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    return a.order < b.order;
  });
  return out;
}

}  // namespace engine
