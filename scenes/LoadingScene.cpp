/*
 * Builds the start-up scene in code and registers its builder under the name "loading". The
 * builder puts a backdrop with the title art and a progress bar on a canvas, then hands the
 * backdrop and the bar to a LoadingScreen component. From then on that component drives both: it
 * shows the backdrop when it starts and moves the bar's fill.
 */
#include "scenes/LoadingScene.h"

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "scenes/LoadingScreen.h"

namespace {

constexpr engine::Color kTitle = engine::Color::rgb8(255, 214, 72);
constexpr engine::Color kTitleRim = engine::Color::rgb8(120, 40, 20);
constexpr engine::Color kTrack = engine::Color::rgb8(18, 40, 70);
constexpr engine::Color kFill = engine::Color::rgb8(255, 204, 64);

// The game's name over an arch of bubbles, with a cub in the middle one.
void buildTitle(engine::GameObject& parent) {
  const char* bubbles[] = {"ball_RED", "ball_YELLOW", "ball_GREEN", "ball_BLUE", "ball_VIOLET", "ball_ORANGE", "ball_RED"};
  for (int i = 0; i < 7; ++i) {
    const float x = (i - 3) * 92.f;
    // The parabola drops the outer bubbles: at i = 0, x is -276 and y is 160 - 91.4 = 68.6, while
    // the middle one keeps 160. With the 150 added below, the middle bubble lands at 310, where
    // the cub is drawn.
    const float y = 160.f - 0.0012f * x * x;  // an arch over the name
    engine::addImage(parent, "Bubble" + std::to_string(i), bubbles[i], {x, y + 150}, {88, 88}).raycastTarget = false;
  }
  engine::addImage(parent, "Cub", "cub", {0, 310}, {70, 70}).raycastTarget = false;
  engine::Text& name = engine::addText(parent, "Title", "Pellaro", 120, {0, 120}, {680, 160}, kTitle);
  name.bold = true;
  name.outlineWidth = 6;
  name.outlineColor = kTitleRim;
  engine::Text& line = engine::addText(parent, "Subtitle", "Bubble shooter", 40, {0, 10}, {600, 60}, engine::Color::white());
  line.outlineWidth = 3;
  line.outlineColor = kTitleRim;
  engine::addImage(parent, "Barrel", "launcher_barrel", {0, -196}, {56, 120}).raycastTarget = false;
  engine::addImage(parent, "Launcher", "launcher", {0, -250}, {160, 160}).raycastTarget = false;
}

void buildLoadingScene(engine::Scene& scene) {
  engine::GameObject& canvas = engine::createCanvas(scene, "Canvas");
  engine::Image& background = engine::addImage(canvas, "Background", "background", {0, 0}, {720, 1280});
  buildTitle(background.gameObject());
  engine::Image& track = engine::addImage(background.gameObject(), "ProgressTrack", "", {0, -420}, {520, 36}, kTrack);
  // Smaller than the track by 12 units each way, which leaves a rim of 6 around the fill.
  engine::Image& bar = engine::addImage(track.gameObject(), "progress", "", {0, 0}, {508, 24}, kFill);
  bar.type = engine::Image::Type::Filled;
  bar.fillMethod = engine::Image::FillMethod::Horizontal;
  bar.fillOrigin = engine::Image::Left;
  bar.setFillAmount(0);
  background.gameObject().setActive(false);  // shown when loading starts

  // An object of its own, not a child of the backdrop: the backdrop is inactive until
  // LoadingScreen's start shows it, so the component must not hang under it.
  LoadingScreen& l = scene.createObject("loading").addComponent<LoadingScreen>();
  l.Background = &background.gameObject();
  l.progress = &bar;
}

}  // namespace

void registerLoadingScene(engine::Engine& engine) { engine.registerScene("loading", buildLoadingScene); }
