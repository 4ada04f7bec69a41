#include "scenes/Game.h"

#include "engine/Engine.h"
#include "scenes/GameScene.h"

GameInstall installGame(engine::Engine& engine) {
  GameInstall install;
  registerGameScene(engine);
  if (engine.hasScene("loading"))
    install.firstScene = "loading";
  else
    install.firstScene = "game";  // until the loading scene exists, play starts in the level
  return install;
}
