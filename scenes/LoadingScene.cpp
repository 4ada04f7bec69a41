#include "scenes/LoadingScene.h"

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "scenes/LoadingScreen.h"

namespace {

constexpr engine::Color kBackdrop = engine::Color::rgb8(38, 92, 150);
constexpr engine::Color kTrack = engine::Color::rgb8(18, 40, 70);
constexpr engine::Color kFill = engine::Color::rgb8(255, 204, 64);

void buildLoadingScene(engine::Scene& scene) {
  engine::GameObject& canvas = engine::createCanvas(scene, "Canvas");
  engine::Image& background = engine::addImage(canvas, "Background", "", {0, 0}, {720, 1280}, kBackdrop);
  engine::Image& track = engine::addImage(background.gameObject(), "ProgressTrack", "", {0, -420}, {520, 36}, kTrack);
  engine::Image& bar = engine::addImage(track.gameObject(), "progress", "", {0, 0}, {508, 24}, kFill);
  bar.type = engine::Image::Type::Filled;
  bar.fillMethod = engine::Image::FillMethod::Horizontal;
  bar.fillOrigin = engine::Image::Left;
  bar.setFillAmount(0);
  background.gameObject().setActive(false);  // shown when loading starts

  LoadingScreen& l = scene.createObject("loading").addComponent<LoadingScreen>();
  l.Background = &background.gameObject();
  l.progress = &bar;
}

}  // namespace

void registerLoadingScene(engine::Engine& engine) { engine.registerScene("loading", buildLoadingScene); }
