#include "scenes/Game.h"

#include "engine/Engine.h"

GameInstall installGame(engine::Engine& engine) {
  GameInstall install;
  if (engine.hasScene("loading")) install.firstScene = "loading";
  return install;
}
