#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "art/Install.h"
#include "art/Pictures.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/draw/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "tests/support/TempDir.h"

namespace {

// A full bubble field of 800 sprites and a HUD of 40 UI elements (20 pictures, 20 texts),
// drawn by the offscreen backend. With `onScreen`, the field is shrunk until every bubble is
// in view, so none is left out by culling.
struct Scene {
  // Members are destroyed in reverse order: the renderer goes before the engine it was created
  // from, and the engine before its data folder.
  TempDir dir;
  std::unique_ptr<engine::Engine> eng;
  std::unique_ptr<engine::Renderer> renderer;

  explicit Scene(bool onScreen) {
    engine::EngineConfig cfg;
    cfg.dataDir = dir.path();
    cfg.headless = true;
    eng = std::make_unique<engine::Engine>(cfg);
    art::install(*eng);
    renderer = engine::Renderer::create(*eng, {});
    engine::Scene& s = eng->activeScene();
    auto& bg = s.createObject("Background").addComponent<engine::SpriteRenderer>("background");
    bg.sortingLayer = "Background";
    bg.size = {2 * eng->camera().halfWidth(), 2 * eng->camera().size};

    // 11 columns give 73 rows, the last at y = 4.2 - 0.58 * 72 = -37.56. With 25 columns there are
    // 32 rows, and after scaling by 0.33 the centres lie within about 2.71 of the middle across
    // and 2.97 up and down.
    const int columns = onScreen ? 25 : 11;
    const float k = onScreen ? 0.33f : 1.f;  // field scale
    for (int i = 0; i < 800; ++i) {
      int row = i / columns, col = i % columns;
      auto& o = s.createObject("Ball");
      const float left = onScreen ? -8.2f : -3.35f, top = onScreen ? 9.f : 4.2f;
      o.transform().setPosition({(left + 0.67f * col + (row % 2) * 0.335f) * k, (top - 0.58f * row) * k});
      o.transform().setLocalScale({k, k});
      // The remainder keeps the colour index in 0 to 5, and neighbours in a row always differ
      // because 7 % 6 is 1.
      o.addComponent<engine::SpriteRenderer>(std::string("ball_") + art::kBallColors[(i * 7 + row) % 6]);
    }
    engine::GameObject& canvas = engine::createCanvas(s, "Canvas");
    const char* pictures[] = {"button_green", "panel", "icon_wheel", "coin", "star", "bar_fill", "redpack",
                              "icon_gift", "heart", "icon_video"};
    for (int i = 0; i < 20; ++i) {
      auto& img = engine::addImage(canvas, "Img", pictures[i % 10], {-300.f + 64 * (i % 10), -560.f + 80 * (i / 10)},
                                   {60, 60});
      // Takes in 7 of the 20 pictures (0, 3, up to 18), so both image types are drawn.
      if (i % 3 == 0) img.type = engine::Image::Type::Sliced;
      // Odd entries read like "$ 1.25", even ones carry non-ASCII characters, and the font sizes
      // cycle through 22, 26 and 30.
      engine::addText(canvas, "Txt", i % 2 ? "$ " + std::to_string(i) + ".25" : "关卡 " + std::to_string(i),
                      22 + i % 3 * 4, {-300.f + 64 * (i % 10), -400.f + 40 * (i / 10)}, {120, 40});
    }
    eng->stepHeadless();  // pictures and texts made once, as in a running game
  }
};

enum class Change { None, All, OneFlight };

// None: the picture is the last one, nothing is drawn. All: the whole picture is drawn again, as
// after the window is uncovered. OneFlight: one bubble moves, as in a shot, and only around it is
// drawn.
void drawFrame(benchmark::State& state, bool onScreen, Change change) {
  Scene scene(onScreen);
  engine::Transform& flying = scene.eng->activeScene().find("Ball")->transform();
  const engine::Vec2 from = flying.position();
  int step = 0;
  int64_t pixels = 0, frames = 0;
  for (auto _ : state) {
    if (change == Change::All) scene.renderer->invalidate();
    if (change == Change::OneFlight) flying.setPosition(from + engine::Vec2{0.01f * float(step % 100), -0.02f * float(step % 100)});
    ++step;
    scene.renderer->drawFrame();
    pixels += scene.renderer->lastFrame().pixelsRedrawn;
    ++frames;
  }
  const auto& stats = scene.renderer->lastFrame();
  state.counters["sprites_drawn"] = stats.sprites;
  state.counters["ui_elements"] = stats.graphics;
  state.counters["share_redrawn"] = frames ? double(pixels) / double(frames) / (720.0 * 1280.0) : 0;
}

void BM_DrawFrame_FieldAtGameScale(benchmark::State& state) { drawFrame(state, false, Change::None); }
void BM_DrawFrame_WholeFieldOnScreen(benchmark::State& state) { drawFrame(state, true, Change::None); }
void BM_DrawFrame_FieldAtGameScale_FullRedraw(benchmark::State& state) { drawFrame(state, false, Change::All); }
void BM_DrawFrame_FieldAtGameScale_OneFlight(benchmark::State& state) { drawFrame(state, false, Change::OneFlight); }
void BM_DrawFrame_WholeFieldOnScreen_FullRedraw(benchmark::State& state) { drawFrame(state, true, Change::All); }

}  // namespace

BENCHMARK(BM_DrawFrame_FieldAtGameScale)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawFrame_WholeFieldOnScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawFrame_FieldAtGameScale_FullRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawFrame_FieldAtGameScale_OneFlight)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawFrame_WholeFieldOnScreen_FullRedraw)->Unit(benchmark::kMillisecond);
