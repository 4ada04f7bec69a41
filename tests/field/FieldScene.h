#pragma once
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/ktGameCommonData.h"
#include "engine/Engine.h"
#include "field/Ball.h"
#include "field/BoostVariables.h"
#include "field/ColorManager.h"
#include "field/FieldHooks.h"
#include "field/LevelData.h"
#include "field/Square.h"
#include "field/creatorBall.h"
#include "field/mainscript.h"
#include "flow/GameEvent.h"
#include "scenes/GameScene.h"
#include "tests/support/TempDir.h"

// The real game scene on a level file of the test's own, headless, with helpers to play it.
class FieldScene {
 public:
  explicit FieldScene(const std::string& levelText, uint64_t seed = 1) {
    // The scene's components are class-wide singletons: one scene at a time.
    if (live()++ > 0) throw std::logic_error("a FieldScene is already running");
    resetClassWide();
    std::ofstream(dir.path() / "level.txt") << levelText;
    LevelData::levelFileOverride = dir.path() / "level.txt";
    engine::EngineConfig cfg;
    cfg.dataDir = dir.path();
    cfg.headless = true;
    cfg.seed = seed;
    engine = std::make_unique<engine::Engine>(cfg);
    registerGameScene(*engine);
    engine->loadScene("game");
  }
  ~FieldScene() {
    engine.reset();
    LevelData::levelFileOverride.reset();
    resetClassWide();
    --live();
  }
  static int& live() {
    static int n = 0;
    return n;
  }
  FieldScene(const FieldScene&) = delete;
  FieldScene& operator=(const FieldScene&) = delete;

  static void resetClassWide() {
    ktGameCommonData::reset();
    FieldHooks::reset();
    BoostVariables::ResetBoosts();
    Square::waitForAnim = false;
    mainscript::StopControl = false;
    LevelData::targetManager.reset();  // so no test sees the level of the one before
  }

  engine::Engine& eng() { return *engine; }
  mainscript& main() { return *mainscript::Instance; }
  creatorBall& grid() { return *creatorBall::Instance; }
  GameState state() const { return GameEvent::status(); }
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
          Ball* b = mainscript::Instance ? ready() : nullptr;
          return state() == GameState::Playing && b && b->newBall && !main().newBall2 && !grid().levelMoving;
        },
        maxFrames);
  }
  void setReadyColour(ItemColor c) { ready()->getComponent<ColorManager>()->SetColor(c); }

  // Presses at a world point, holds for a frame and lets go.
  void release(engine::Vec2 aim) {
    using T = engine::PointerEvent::Type;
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
