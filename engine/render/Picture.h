#pragma once
#include <string>

#include "engine/Math.h"
#include "engine/render/Bitmap.h"

namespace engine {

// Pixel margins of a nine-slice picture: the corners keep their size when the picture stretches.
struct Border {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

// How a picture is placed: its pivot (0..1 from the bottom-left), pixels per world unit, and the
// nine-slice border. Sprites are pixels / pixelsPerUnit world units large at scale 1; UI images
// take pixels * (100 / pixelsPerUnit) canvas pixels as their native size.
struct PictureInfo {
  int width = 0, height = 0;  // the nominal size in pixels
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
  Border border;
};

struct Picture {
  std::string name;
  Bitmap pixels;  // empty once a texture holds them and they can be made again (PictureCache::pixels)
  PictureInfo info;
  uint64_t version = 0;  // bumped when the pixels are replaced, so drawn copies refresh
  int width = 0, height = 0;  // of the pixels, kept when they are let go

  Vec2 worldSize() const { return {info.width / info.pixelsPerUnit, info.height / info.pixelsPerUnit}; }
  Vec2 nativeUiSize() const { return worldSize() * 100.f; }
};

}  // namespace engine
