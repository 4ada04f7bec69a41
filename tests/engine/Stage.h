#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/draw/Renderer.h"
#include "engine/render/PictureCache.h"
#include "tests/support/TestEngine.h"

// A headless engine with an offscreen renderer and a few plain test pictures.
struct Stage {
  TestEngine eng;
  std::unique_ptr<engine::Renderer> renderer;

  Stage() {
    renderer = engine::Renderer::create(*eng, {});
    auto& cache = engine::PictureCache::of(*eng);
    cache.setOverrideFolder(eng.dir.path() / "no-pictures");
    cache.add("white64", solid(64, 64, engine::Color::white()), info(64, 64, 64));  // one world unit
    // Left half red, right half blue: shows rotation and flips.
    engine::Bitmap halves(64, 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) halves.setPixel(x, y, x < 32 ? engine::Color{1, 0, 0, 1} : engine::Color{0, 0, 1, 1});
    cache.add("halves", halves, info(64, 64, 64));
    eng->camera().background = engine::Color::black();
  }

  static engine::Bitmap solid(int w, int h, engine::Color c) {
    engine::Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) b.setPixel(x, y, c);
    return b;
  }
  static engine::PictureInfo info(int w, int h, float ppu) {
    engine::PictureInfo i;
    i.width = w;
    i.height = h;
    i.pixelsPerUnit = ppu;
    return i;
  }

  engine::Scene& scene() { return eng->activeScene(); }
  engine::Bitmap frame() {
    eng->stepHeadless();
    auto pic = renderer->screenshot();
    EXPECT_TRUE(pic.has_value());
    return pic ? *pic : engine::Bitmap();
  }
  // The pixel under a world point in the last picture.
  static engine::Color at(const engine::Bitmap& b, engine::Vec2 screen) { return b.pixel(int(screen.x), int(screen.y)); }
};

// Colour channels within 2/255.
inline bool near(engine::Color a, engine::Color b, float tol = 2.5f / 255.f) {
  return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol &&
         std::fabs(a.a - b.a) <= tol;
}
