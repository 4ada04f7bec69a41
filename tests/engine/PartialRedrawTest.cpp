#include <gtest/gtest.h>

#include "art/Install.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "tests/engine/Stage.h"

using engine::Color;
using engine::SpriteRenderer;
using engine::Vec2;

namespace {

SpriteRenderer& sprite(Stage& s, const char* picture, Vec2 at, Color c = Color::white()) {
  auto& o = s.scene().createObject(picture);
  o.transform().setPosition(at);
  return o.addComponent<SpriteRenderer>(picture, c, "Default", 0);
}

}  // namespace

// A frame that redraws only where its drawing changed must give, pixel for pixel, the picture
// a full drawing of the same frame gives: under and over what moved, across scaled, turned,
// tinted and sliced pictures, texts and a radial fill.
TEST(PartialRedraw, EveryFrameEqualsAFullDrawingOfIt) {
  Stage s;
  art::install(*s.eng);
  // A second renderer that draws each frame in full, by hand.
  auto full = engine::Renderer::create(*s.eng, {});
  ASSERT_TRUE(full);
  full->setEnabled(false);

  // A backdrop at its own size under everything, and a scaled picture over part of it.
  const auto& cam = s.eng->camera();
  engine::PictureCache::of(*s.eng).add("backdrop", Stage::solid(cam.screenWidth, cam.screenHeight, {0.2f, 0.3f, 0.4f, 1}),
                                       Stage::info(cam.screenWidth, cam.screenHeight, cam.pixelsPerUnit()));
  sprite(s, "backdrop", cam.screenToWorld({cam.screenWidth * 0.5f, cam.screenHeight * 0.5f}));
  sprite(s, "white64", {1, 3}, {0.9f, 0.5f, 0.1f, 0.7f}).transform().setLocalScale({2.5f, 1.5f});
  std::vector<SpriteRenderer*> balls;
  for (int i = 0; i < 5; ++i) balls.push_back(&sprite(s, "ball_RED", {-2.f + i, 1.f}, {1, 1, 1, 0.8f}));
  auto& turning = sprite(s, "halves", {0, -2});
  auto& canvas = engine::createCanvas(s.scene(), "Canvas");
  engine::addImage(canvas, "Panel", "panel", {0, -300}, {500, 200}).type = engine::Image::Type::Sliced;
  auto& label = engine::addText(canvas, "Label", "Score 0", 36, {0, -300}, {480, 60});
  auto& dim = engine::addImage(canvas, "Dim", "", {0, 0}, {float(cam.screenWidth), float(cam.screenHeight)});
  dim.color = {0, 0, 0, 0.4f};  // one colour, scaled over the whole picture
  auto& ring = engine::addImage(canvas, "Ring", "", {200, 400}, {120, 120});
  ring.type = engine::Image::Type::Filled;
  ring.fillMethod = engine::Image::FillMethod::Radial360;

  const int64_t whole = int64_t(cam.screenWidth) * cam.screenHeight;
  bool someFramePartial = false;
  for (int f = 0; f < 40; ++f) {
    SCOPED_TRACE(f);
    balls[size_t(f % 5)]->transform().setPosition({-2.f + float(f % 5) + 0.07f * float(f), 1.f + 0.05f * float(f)});
    turning.transform().setLocalRotation(9.f * float(f));
    if (f % 7 == 0) label.text = "Score " + std::to_string(f * 10);
    ring.setFillAmount(float(f % 10) / 10.f);
    if (f == 20) balls[0]->gameObject().setActive(false);  // something goes away
    const engine::Bitmap partial = s.frame();
    someFramePartial |= s.renderer->lastFrame().pixelsRedrawn < whole && s.renderer->lastFrameChanged();
    full->invalidate();
    full->drawFrame();
    auto reference = full->screenshot();
    ASSERT_TRUE(reference);
    ASSERT_EQ(full->lastFrame().pixelsRedrawn, whole);
    ASSERT_TRUE(partial.bytes() == reference->bytes()) << "the picture differs from a full drawing";
  }
  EXPECT_TRUE(someFramePartial) << "small changes redraw only part of the picture";
}
