#include "scenes/Game.h"

#include "engine/Engine.h"
#include "scenes/GameScene.h"
#include "scenes/LoadingScene.h"

GameInstall installGame(engine::Engine& engine) {
  GameInstall install;
  registerGameScene(engine);
  registerLoadingScene(engine);
  install.firstScene = "loading";  // it loads the stores and then starts the level
  return install;
}
