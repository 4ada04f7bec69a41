/*
 * Checks drawing by looking at finished pixels. A typical test puts sprites on a Stage of its own,
 * draws a frame and compares colours at chosen screen points, often found by passing a world
 * position through the camera. Others compare whole pictures byte by byte, or follow how the
 * picture cache makes, replaces and gives up pixels. Transforms, flips and layer lists are set
 * before the frame is drawn, since the picture shows the scene as it stood then.
 */
#include <gtest/gtest.h>

#include "art/Install.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "tests/engine/Stage.h"

using engine::Color;
using engine::SpriteRenderer;
using engine::Vec2;

namespace {

// The picture name also serves as the object's name. The returned reference is to the component in
// the scene, so a caller can still turn, scale or flip it before drawing.
SpriteRenderer& sprite(Stage& s, const char* picture, Vec2 at, Color c = Color::white(), const char* layer = "Default",
                       int order = 0) {
  auto& o = s.scene().createObject(picture);
  o.transform().setPosition(at);
  return o.addComponent<SpriteRenderer>(picture, c, layer, order);
}

// A scene that uses every kind of drawing: generated pictures, tint, rotation, scale, layers,
// UI images and text.
engine::Bitmap fixedScene() {
  // Each call builds its own Stage, so the two pictures compared below come from separate engines.
  // The bitmap is returned by value and outlives the Stage.
  Stage s;
  art::install(*s.eng);
  for (int i = 0; i < 6; ++i) {
    // Even balls are tinted and partly transparent, odd ones plain. They run from x = -2 to x = 2
    // in steps of 0.8, with rotation growing from 0 to 75 degrees.
    auto& b = sprite(s, "ball_RED", {-2.f + 0.8f * i, 1.f}, i % 2 ? Color::white() : Color{0.6f, 1, 0.6f, 0.8f});
    b.transform().setLocalRotation(15.f * i);
    b.transform().setLocalScale({1 + 0.1f * i, 1});
  }
  auto& canvas = engine::createCanvas(s.scene(), "Canvas");
  engine::addImage(canvas, "Panel", "panel", {0, -200}, {500, 200}).type = engine::Image::Type::Sliced;
  engine::addText(canvas, "Label", "Olá 你好 <color=#FF0000>Hello</color>", 36, {0, -200}, {480, 60});
  return s.frame();
}

}  // namespace

TEST(Render, HeadlessPictureOfAFixedSceneIsTheSameEveryRun) {
  engine::Bitmap a = fixedScene(), b = fixedScene();
  ASSERT_EQ(a.width(), 720);
  ASSERT_EQ(a.height(), 1280);
  EXPECT_EQ(a.bytes(), b.bytes());
  // And it is a picture, not the bare background.
  size_t lit = 0;
  // A pixel takes four bytes, so this step visits its first channel only. The limit below asks for
  // more than 20000 of 720 × 1280 = 921600 pixels, about 2 percent.
  for (size_t i = 0; i < a.bytes().size(); i += 4) lit += a.bytes()[i] > 40;
  EXPECT_GT(lit, 20000u);
}

TEST(Render, SortingLayersThenOrdersDecideWhatIsOnTop) {
  // Both sprites cover the same spot, so the colour at the centre tells which is on top. The layer
  // is compared first: "Foreground" with order 0 beats "Default" with order 100, and order counts
  // only within one layer.
  struct Case {
    const char* layerA;
    int orderA;
    const char* layerB;
    int orderB;
    bool aOnTop;
  } cases[] = {
      {"Default", 0, "Default", 1, false},
      {"Default", 5, "Default", -5, true},
      {"Foreground", 0, "Default", 100, true},
      {"Background", 100, "Default", 0, false},
      {"NoSuchLayer", 1, "Default", 0, true},  // unknown names sort as "Default"
  };
  for (const auto& c : cases) {
    Stage s;
    sprite(s, "white64", {0, 0}, {1, 0, 0, 1}, c.layerA, c.orderA);
    sprite(s, "white64", {0, 0}, {0, 0, 1, 1}, c.layerB, c.orderB);
    auto pic = s.frame();
    Color centre = Stage::at(pic, s.eng->camera().worldToScreen({0, 0}));
    EXPECT_TRUE(near(centre, c.aOnTop ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1}))
        << c.layerA << " " << c.orderA << " vs " << c.layerB << " " << c.orderB;
  }
}

TEST(Render, GameSetsItsOwnLayerList) {
  Stage s;
  // Later names in the list are drawn on top, so "Effects" at order -10 still covers "Ball" at
  // order 10.
  engine::SortingLayers::of(*s.eng).set({"Ball", "Effects"});
  sprite(s, "white64", {0, 0}, {1, 0, 0, 1}, "Effects", -10);
  sprite(s, "white64", {0, 0}, {0, 0, 1, 1}, "Ball", 10);
  auto pic = s.frame();
  EXPECT_TRUE(near(Stage::at(pic, {360, 640}), {1, 0, 0, 1}));
}

TEST(Render, SpritesFollowTheirTransformTintAndFlip) {
  Stage s;
  const auto& cam = s.eng->camera();
  sprite(s, "white64", {-2, 3}, {0, 1, 0, 1});
  auto& scaled = sprite(s, "white64", {2, 3}, {1, 1, 0, 1});  // one world unit across
  scaled.transform().setLocalScale({0.5f, 0.5f});
  // Red is on the left of this picture and blue on the right before it is turned or flipped.
  auto& turned = sprite(s, "halves", {-2, -3});
  turned.transform().setLocalRotation(180);
  auto& flipped = sprite(s, "halves", {2, -3});
  flipped.flipX = true;
  sprite(s, "white64", {0, 0}, {1, 1, 1, 0.5f});
  auto pic = s.frame();

  EXPECT_TRUE(near(Stage::at(pic, cam.worldToScreen({-2, 3})), {0, 1, 0, 1}));
  // Half size: a point 0.4 units from the centre is outside it.
  EXPECT_TRUE(near(Stage::at(pic, cam.worldToScreen({2, 3})), {1, 1, 0, 1}));
  // At half scale the sprite reaches 0.25 units from its centre, so 0.4 shows the background. At
  // full size it would reach 0.5 and cover this point.
  EXPECT_TRUE(near(Stage::at(pic, cam.worldToScreen({2.4f, 3})), {0, 0, 0, 1}));
  // Turned half a circle, and mirrored: blue on the left.
  for (Vec2 c : {Vec2{-2, -3}, Vec2{2, -3}}) {
    EXPECT_TRUE(near(Stage::at(pic, cam.worldToScreen(c + Vec2{-0.3f, 0})), {0, 0, 1, 1}));
    EXPECT_TRUE(near(Stage::at(pic, cam.worldToScreen(c + Vec2{0.3f, 0})), {1, 0, 0, 1}));
  }
  // White at half opacity over black gives mid grey. The wider tolerance of three colour steps
  // leaves room for rounding in the blend.
  EXPECT_TRUE(near(Stage::at(pic, cam.worldToScreen({0, 0})), {0.5f, 0.5f, 0.5f, 1}, 3.f / 255));
}

TEST(Render, CameraConvertsBetweenWorldAndScreen) {
  engine::Camera cam;
  cam.position = {1.5f, -2};
  // The size is half the height of the view, so 6.4 units cover 640 pixels, or 100 pixels a unit.
  // A point at y = 1 lies 3 units above the camera and lands at 640 - 300 = 340.
  cam.size = 6.4f;
  for (Vec2 w : {Vec2{0, 0}, Vec2{3.25f, 1}, Vec2{-4, 7.5f}}) {
    Vec2 back = cam.screenToWorld(cam.worldToScreen(w));
    EXPECT_NEAR(back.x, w.x, 1e-4);
    EXPECT_NEAR(back.y, w.y, 1e-4);
  }
  EXPECT_EQ(cam.worldToScreen(cam.position), Vec2(360, 640));
  // The top of the view is the top edge of the screen.
  EXPECT_NEAR(cam.worldToScreen(cam.position + Vec2{0, cam.size}).y, 0, 1e-3);
}

TEST(Render, ScreenshotFileHoldsThePicture) {
  Stage s;
  sprite(s, "white64", {0, 0}, {0.2f, 0.6f, 1, 1});
  s.frame();
  // The "shots" folder is not created here, so saving has to create it.
  auto file = s.eng.dir.path() / "shots" / "frame.png";
  ASSERT_TRUE(s.renderer->saveScreenshot(file));
  auto loaded = engine::Bitmap::loadFile(file);
  ASSERT_TRUE(loaded);
  // PNG loses nothing, so the loaded bytes must match exactly.
  EXPECT_EQ(loaded->bytes(), s.renderer->screenshot()->bytes());
  // A regular file stands where a folder is needed, so the save must report failure.
  EXPECT_FALSE(s.renderer->saveScreenshot(s.eng.dir.path() / "shots" / "frame.png" / "not-a-folder.png"));
}

TEST(Render, ArtistFileReplacesGeneratedPictureAndKeepsItsWorldSize) {
  Stage s;
  auto folder = s.eng.dir.path() / "art";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(Stage::solid(256, 256, {1, 0, 1, 1}).savePng(folder / "ball_test.png"));
  auto& cache = engine::PictureCache::of(*s.eng);
  cache.setOverrideFolder(folder);
  // The generator declares 128 pixels at 128 to the unit, which is one world unit. The file has
  // twice the pixels and must still measure 1, so replacing art does not resize objects.
  cache.addGenerator("ball_test", Stage::info(128, 128, 128), [] { return Stage::solid(128, 128, {0, 1, 0, 1}); });
  const engine::Picture* p = cache.find("ball_test");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->pixels.width(), 256);
  EXPECT_TRUE(near(p->pixels.pixel(10, 10), {1, 0, 1, 1}));
  EXPECT_FLOAT_EQ(p->worldSize().x, 1.f);
  // Names that are not plain file names never reach the file system.
  EXPECT_EQ(cache.find("../ball_test"), nullptr);
  EXPECT_EQ(cache.find("nothing_here"), nullptr);
}

// Once drawn by the software renderer, a generated picture lives in its texture alone; another
// renderer, or anyone asking for its pixels, has them made again. A downloaded picture, which
// cannot be made again, keeps its pixels.
TEST(Render, AGeneratedPictureIsHeldByItsTextureAloneAndMadeAgainWhenAsked) {
  Stage s;
  auto& cache = engine::PictureCache::of(*s.eng);
  int made = 0;
  cache.addGenerator("gen", Stage::info(32, 32, 32), [&made] {
    ++made;
    return Stage::solid(32, 32, {0, 1, 0, 1});
  });
  sprite(s, "gen", {-1, 0});
  sprite(s, "white64", {1, 0});
  const engine::Bitmap first = s.frame();
  const engine::Picture* gen = cache.find("gen");
  ASSERT_NE(gen, nullptr);
  // Finding the picture does not bring its pixels back. The size stays readable from width and
  // height, and the count below is still 1.
  EXPECT_TRUE(gen->pixels.empty());
  EXPECT_EQ(gen->width, 32);
  EXPECT_EQ(gen->height, 32);
  EXPECT_FALSE(cache.find("white64")->pixels.empty());
  EXPECT_EQ(made, 1);

  auto other = engine::Renderer::create(*s.eng, {});
  ASSERT_TRUE(other);
  other->drawFrame();
  auto second = other->screenshot();
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->bytes() == first.bytes());
  // The second renderer has no texture of its own yet, so the generator runs again. Asking for the
  // pixels below makes the third run.
  EXPECT_EQ(made, 2);
  const engine::Bitmap& again = cache.pixels(*gen);
  ASSERT_EQ(again.width(), 32);
  EXPECT_TRUE(near(again.pixel(5, 5), {0, 1, 0, 1}));
  // Drawn again where its texture is kept, it is not made again.
  EXPECT_TRUE(s.frame().bytes() == first.bytes());
  EXPECT_EQ(made, 3);
}

TEST(Render, DrawingSkipsUnknownPicturesAndDestroyedObjects) {
  Stage s;
  sprite(s, "no_such_picture", {0, 0});
  auto& gone = sprite(s, "white64", {0, 0}, {1, 0, 0, 1});
  // Destroyed before the first frame, the red square must be absent from that frame and from the
  // next.
  s.eng->destroy(gone.gameObject());
  auto pic = s.frame();
  EXPECT_TRUE(near(Stage::at(pic, {360, 640}), {0, 0, 0, 1}));
  pic = s.frame();
  EXPECT_TRUE(near(Stage::at(pic, {360, 640}), {0, 0, 0, 1}));
}
