#pragma once
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/GameSettings.h"
#include "core/GameStatus.h"
#include "engine/Engine.h"
#include "field/Ball.h"
#include "field/BoostVariables.h"
#include "field/ColorManager.h"
#include "field/FieldHooks.h"
#include "field/GridBuilder.h"
#include "field/LevelController.h"
#include "field/LevelData.h"
#include "field/Square.h"
#include "flow/GameStateMachine.h"
#include "flow/PacketLayer.h"
#include "scenes/GameScene.h"
#include "tests/support/TempDir.h"

// The real game scene on a level file of the test's own, headless, with helpers to play it.
// Each scene has its engine, and with it all of its class-wide state.
class FieldLaunch {
 public:
  // `before` sets the engine up before the scene is first made (stores, a host).
  // The field plays on its own unless `packetLayer`: the red packets and praise on top of it
  // are switched off before its first frame.
  explicit FieldLaunch(const std::string& levelText, uint64_t seed = 1,
                      const std::function<void(engine::Engine&)>& before = {}, bool packetLayer = false) {
    std::ofstream(dir.path() / "level.txt") << levelText;
    engine::EngineConfig cfg;
    cfg.dataDir = dir.path();
    cfg.headless = true;
    cfg.seed = seed;
    engine = std::make_unique<engine::Engine>(cfg);
    LevelData::of(*engine).levelFileOverride = dir.path() / "level.txt";
    if (before) before(*engine);
    registerGameScene(*engine);
    PacketLayerOptions::of(*engine).onField = packetLayer;
    engine->loadScene("game");
  }
  FieldLaunch(const FieldLaunch&) = delete;
  FieldLaunch& operator=(const FieldLaunch&) = delete;

  engine::Engine& eng() { return *engine; }
  LevelController& main() { return *LevelController::of(*engine).current; }
  GridBuilder& grid() { return *GridBuilder::of(*engine).current; }
  LevelData& level() { return LevelData::of(*engine); }
  FieldHooks& hooks() { return FieldHooks::of(*engine); }
  GameState state() const { return gameStatus(*engine); }
  Square* cell(int row, int col) { return grid().GetSquare(row, col); }
  Ball* ready() {
    Square* c = main().catapultSquare();
    return c ? c->Busy() : nullptr;
  }

  bool stepUntil(const std::function<bool()>& done, int maxFrames = 60 * 60) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      engine->stepHeadless();
    }
    return done();
  }
  // Until a shot may be released: playing, the ready bubble in the catapult, the field still.
  bool untilReady(int maxFrames = 60 * 60) {
    return stepUntil(
        [&] {
          Ball* b = LevelController::of(*engine).current ? ready() : nullptr;
          return state() == GameState::Playing && b && b->newBall && !main().newBall2 && !grid().levelMoving;
        },
        maxFrames);
  }
  void setReadyColour(ItemColor c) { ready()->getComponent<ColorManager>()->SetColor(c); }

  // Presses at a world point, holds for a frame and lets go; first, as a player does, waits out
  // the moment a window that just went still holds the pointer.
  void release(engine::Vec2 aim) {
    using T = engine::PointerEvent::Type;
    stepUntil([&] { return !engine->input().heldByUi(); }, 120);
    engine->input().push({T::Press, engine->camera().worldToScreen(aim)});
    engine->stepHeadless();
    engine->stepHeadless();
    engine->input().push({T::Release, engine->camera().worldToScreen(aim)});
    engine->stepHeadless();
  }
  // Fires at a world point and plays the turn out.
  void shoot(engine::Vec2 aim) {
    release(aim);
    stepUntil([&] { return state() != GameState::BlockedGame; });
    untilReadyOrDecided();
  }
  void untilReadyOrDecided() {
    stepUntil([&] {
      const GameState s = state();
      if (s == GameState::WinProccess || s == GameState::WinMenu || s == GameState::OutOfMoves ||
          s == GameState::PreFailed)
        return true;
      Ball* b = ready();
      return s == GameState::Playing && b && b->newBall && !main().newBall2 && !grid().levelMoving &&
             main().destroyingBalls.empty();
    });
  }
  engine::Vec2 at(int row, int col) { return cell(row, col)->transform().position(); }

  TempDir dir;
  std::unique_ptr<engine::Engine> engine;
};
