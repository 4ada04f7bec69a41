/*
 * Registers the pictures and loads the clips for one engine, taking a single known name in each as
 * proof that the set is there.
 */
#include "art/Install.h"

#include "art/Pictures.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClips.h"
#include "engine/render/PictureCache.h"

namespace art {

void install(engine::Engine& engine) {
  auto& pictures = engine::PictureCache::of(engine);
  if (!pictures.contains("ball_BLUE")) registerPictures(pictures);
  auto& clips = engine::AudioClips::of(engine);
  if (clips.count("click") == 0) clips.loadRecipes("Sounds/clips");
}

}  // namespace art
