#include "field/LevelRun.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/Engine.h"
#include "field/Ball.h"
#include "field/LevelData.h"
#include "field/ShotBot.h"
#include "field/Square.h"
#include "field/creatorBall.h"
#include "field/mainscript.h"
#include "core/GameStatus.h"

using engine::Vec2;

namespace {

constexpr double kStallSeconds = 60;  // no shot and no end for this long: the level is stuck

bool shotMayBeFired(engine::Engine& engine, bool waitForQuietField) {
  const mainscript::Shared& shared = mainscript::of(engine);
  mainscript* main = shared.Instance;
  if (!main || gameStatus(engine) != GameState::Playing || shared.StopControl || main->newBall2) return false;
  Square* catapult = main->catapultSquare();
  Ball* ready = catapult ? catapult->Busy() : nullptr;
  if (!ready || !ready->newBall || ready->launched) return false;
  const creatorBall* grid = creatorBall::of(engine).Instance;
  if (waitForQuietField && grid && grid->levelMoving) return false;
  return true;
}

bool finished(GameState s) { return s == GameState::WinMenu || s == GameState::PreFailed; }

int bubblesOnField(engine::Engine& engine) {
  int n = 0;
  for (engine::GameObject* o : engine.findAllWithTag("Ball"))
    if (Ball* b = o->getComponent<Ball>(); b && !b->enabled() && !b->Destroyed()) ++n;
  return n;
}

}  // namespace

std::optional<std::vector<Vec2>> parseShots(const std::string& text, std::string& error) {
  std::vector<Vec2> out;
  std::istringstream in(text);
  std::string piece;
  while (in >> piece) {
    auto comma = piece.find(',');
    float v[2];
    bool ok = comma != std::string::npos;
    for (int k = 0; ok && k < 2; ++k) {
      const std::string part = k == 0 ? piece.substr(0, comma) : piece.substr(comma + 1);
      try {
        std::size_t used = 0;
        v[k] = std::stof(part, &used);
        ok = used == part.size() && std::isfinite(v[k]);
      } catch (const std::exception&) {
        ok = false;
      }
    }
    if (!ok) {
      error = "\"" + piece + "\" is not an aim point x,y";
      return std::nullopt;
    }
    out.push_back({v[0], v[1]});
  }
  return out;
}

LevelRunResult runLevel(engine::Engine& engine, const LevelRunOptions& options) {
  LevelRunResult result;
  const mainscript::Shared& shared = mainscript::of(engine);
  LevelData& level = LevelData::of(engine);
  Ball::Shared& balls = Ball::of(engine);
  ShotBot bot;
  std::size_t nextShot = 0;
  int poppedBefore = 0, fallenBefore = 0;
  int held = 0;  // frames the finger still stays down
  int shotsFired = 0;
  double lastProgress = 0;  // when a shot last left the launcher
  int firedBefore = 0;
  std::optional<float> endMoves;
  std::optional<LevelRunShot> open;  // the shot whose turn is being played
  const int throwSubscription = balls.OnThrew.subscribe([&] { ++shotsFired; });

  auto closeShot = [&] {
    if (!open) return;
    if (const mainscript* main = shared.Instance) {
      open->popped = main->poppedCount - poppedBefore;
      open->fallen = main->fallenCount - fallenBefore;
      open->row = main->lastLandingRow;
      open->col = main->lastLandingCol;
      open->scoreAfter = shared.score;
    }
    result.trace.push_back(*open);
    open.reset();
  };

  for (int64_t frame = 0; frame < options.maxFrames; ++frame) {
    if (options.beforeFrame) options.beforeFrame(frame);
    engine.stepHeadless();
    if (options.afterFrame) options.afterFrame(frame);
    result.frames = frame + 1;
    if (const creatorBall* grid = creatorBall::of(engine).Instance; frame == 0 && (!grid || !grid->levelLoaded)) {
      result.error = level.loadError.empty() ? "the level could not be built" : level.loadError;
      break;
    }
    const GameState state = gameStatus(engine);
    if (!endMoves && (state == GameState::WinProccess || state == GameState::OutOfMoves)) {
      // The level is decided: the last shot's turn is over, and its moves are what was left.
      endMoves = level.LimitAmount();
      closeShot();
    }
    if (finished(state)) break;
    if (held > 0) {
      // The finger stays on the aim point for a frame, so the aim line is traced from its own
      // first leg, then lets go.
      if (--held == 0) engine.input().push({engine::PointerEvent::Type::Release, engine.input().position()});
      continue;
    }
    const bool haveShot = options.bot || nextShot < options.shots.size();
    if (haveShot && shotMayBeFired(engine, options.bot)) {
      closeShot();
      std::optional<Vec2> aim;
      std::optional<ShotBot::Choice> choice;
      if (options.bot) {
        choice = bot.choose(engine);
        if (choice) aim = choice->aim;
      } else {
        aim = options.shots[nextShot++];
      }
      if (aim) {
        mainscript* main = shared.Instance;
        poppedBefore = main->poppedCount;
        fallenBefore = main->fallenCount;
        main->lastLandingRow = main->lastLandingCol = -1;
        open = LevelRunShot{*aim};
        if (choice) {
          open->expectedRow = choice->row;
          open->expectedCol = choice->col;
        }
        engine.input().push({engine::PointerEvent::Type::Press, engine.camera().worldToScreen(*aim)});
        held = 2;
      }
    }
    if (shotsFired != firedBefore) {
      firedBefore = shotsFired;
      lastProgress = engine.time().time;
    }
    if (haveShot && engine.time().time - lastProgress > kStallSeconds) {
      result.stalled = true;
      break;
    }
  }
  balls.OnThrew.unsubscribe(throwSubscription);
  closeShot();

  const mainscript* main = shared.Instance;
  result.level = main ? main->currentLevel : level.OpenLevel();
  result.shots = shotsFired;
  result.finalState = gameStatus(engine);
  result.won = result.finalState == GameState::WinMenu;
  result.score = shared.score;
  result.stars = main ? main->stars : 0;
  result.movesLeft = endMoves.value_or(level.LimitAmount());
  result.targetsDone = level.GetTargetCount();
  result.targetsTotal = level.GetTotalTargetCount();
  result.bubblesLeft = bubblesOnField(engine);
  if (main) {
    result.popped = main->poppedCount;
    result.fallen = main->fallenCount;
  }
  result.simSeconds = engine.time().time;
  return result;
}
