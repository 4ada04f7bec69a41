/*
 * Supplies what drawn elements share: a guaranteed RectTransform, the final colour and named
 * material values.
 */
#include "engine/ui/Graphic.h"

#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::awake() {
  if (!gameObject().getComponent<RectTransform>()) gameObject().addComponent<RectTransform>();
}

// Adds the component if it is absent, so the reference is valid even before awake() or after a
// removal.
RectTransform& Graphic::rectTransform() const {
  if (auto* rt = gameObject().getComponent<RectTransform>()) return *rt;
  return gameObject().addComponent<RectTransform>();
}

Color Graphic::drawColor() const {
  Color c{color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a};
  // Group alphas multiply up to the root: an opaque element in groups of 0.5 and 0.8 draws at 0.4.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* g = t->gameObject().getComponent<CanvasGroup>()) c.a *= g->alpha;
  return c;
}

std::array<float, 4> Graphic::materialVector(const std::string& name) const {
  auto it = material_.find(name);
  return it == material_.end() ? std::array<float, 4>{0, 0, 0, 0} : it->second;
}

}  // namespace engine
