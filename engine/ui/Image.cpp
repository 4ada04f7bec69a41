/*
 * Limits the fill fraction and sizes the element from its picture, leaving the size alone when no
 * picture is found.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/render/PictureCache.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::setFillAmount(float amount) {
  // NaN fails both comparisons below and would pass through the clamp unchanged.
  if (std::isnan(amount)) amount = 0;
  fillAmount_ = amount < 0 ? 0 : amount > 1 ? 1 : amount;
}

void Image::setNativeSize() {
  if (sprite.empty()) return;
  if (const Picture* p = PictureCache::of(engine()).find(sprite)) rectTransform().setSize(p->nativeUiSize());
}

}  // namespace engine
