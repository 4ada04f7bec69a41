#include "flow/TipsBanners.h"

#include "core/GameSettings.h"
#include "engine/Engine.h"
#include "engine/render/PictureCache.h"
#include "engine/ui/Image.h"

void LanguageBanner::start() {
  if (!picture) return;
  picture->sprite = GameSettings::of(engine()).SystemLanguage() == "pt" ? portuguesePicture : englishPicture;
  // Headless tools run without pictures: the banner then keeps the size it was given.
  if (engine::PictureCache::of(engine()).contains(picture->sprite)) picture->setNativeSize();
}
