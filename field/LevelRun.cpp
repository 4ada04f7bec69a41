/*
 * Plays one level without a display, frame by frame, and reports how it went. Aim points come from
 * a given list or from the bot, and are fired as pointer presses and releases. Each step advances
 * the engine one frame, then checks for an end, finishes a pending tap or hold, or starts the next
 * shot. A shot's record stays open until the next shot can be fired, the level is decided or the
 * run is finished, so its pops and falls are differences between controller counters. Call step
 * until it returns false, then finish.
 */
#include "field/LevelRun.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "core/GameStatus.h"
#include "engine/Engine.h"
#include "field/Ball.h"
#include "field/GridBuilder.h"
#include "field/InPlayBoosts.h"
#include "field/Lamp.h"
#include "field/LevelController.h"
#include "field/LevelData.h"
#include "field/ShotBot.h"
#include "field/Square.h"

using engine::Vec2;

namespace {

constexpr double kStallSeconds = 60;  // no shot and no end for this long: the level is stuck

bool finished(GameState s) { return s == GameState::WinMenu || s == GameState::PreFailed; }

// A ball counts when its component is disabled and it is not destroyed. closeShot filters by the
// same test for the colours left, so the two should change together.
int bubblesOnField(engine::Engine& engine) {
  int n = 0;
  for (engine::GameObject* o : engine.findAllWithTag("Ball"))
    if (Ball* b = o->getComponent<Ball>(); b && !b->enabled() && !b->Destroyed()) ++n;
  return n;
}

}  // namespace

bool shotMayBeFired(engine::Engine& engine, bool waitForQuietField) {
  const LevelController::Shared& shared = LevelController::of(engine);
  LevelController* main = shared.current;
  if (!main || gameStatus(engine) != GameState::Playing || shared.StopControl || main->newBall2) return false;
  // A press the UI holds (a window is open or just went) would be swallowed.
  if (engine.input().heldByUi()) return false;
  Square* catapult = main->catapultSquare();
  // The catapult must hold a ball marked as new that has not been launched yet; an empty catapult
  // also means no shot.
  Ball* ready = catapult ? catapult->Busy() : nullptr;
  if (!ready || !ready->newBall || ready->launched) return false;
  const GridBuilder* grid = GridBuilder::of(engine).current;
  // Only callers that ask for it wait for the grid to stop moving. The run asks for it with the
  // bot, while listed shots are fired without that wait.
  if (waitForQuietField && grid && grid->levelMoving) return false;
  return true;
}

// Pieces are separated by whitespace, so "1, 2" is refused while "1,2" is read. One bad piece
// rejects the whole list; an empty text gives an empty list, not an error.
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
        // The whole part must be used up: "3,4,5" splits at the first comma and "4,5" stops after
        // one character, so it fails. Infinity and NaN parse but are refused here, and an
        // out-of-range number throws.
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

LevelRun::LevelRun(engine::Engine& engine, LevelRunOptions options)
    : engine_(engine), options_(std::move(options)), bot_(options_.botOptions) {
  // The callback holds this object's address, so the destructor has to unsubscribe before the
  // object goes away.
  throwSubscription_ = Ball::of(engine_).OnThrew.subscribe([this] { ++shotsFired_; });
}

LevelRun::~LevelRun() {
  if (throwSubscription_) Ball::of(engine_).OnThrew.unsubscribe(throwSubscription_);
}

void LevelRun::closeShot() {
  if (!open_) return;
  const LevelController::Shared& shared = LevelController::of(engine_);
  if (const LevelController* main = shared.current) {
    // The counters run for the whole level: 12 at the press and 17 now means this shot popped 5.
    open_->popped = main->poppedCount - poppedBefore_;
    open_->fallen = main->fallenCount - fallenBefore_;
    open_->row = main->lastLandingRow;
    open_->col = main->lastLandingCol;
    open_->scoreAfter = shared.score;
  }
  for (engine::GameObject* o : engine_.findAllWithTag("Ball"))
    if (Ball* b = o->getComponent<Ball>(); b && !b->enabled() && !b->Destroyed()) {
      const int c = static_cast<int>(b->color());
      // Colours from BLUE to ORANGE go to the slot one below their enum value; other values have
      // no slot and are skipped.
      if (c >= static_cast<int>(ItemColor::BLUE) && c <= static_cast<int>(ItemColor::ORANGE)) ++open_->coloursLeft[std::size_t(c - 1)];
    }
  const LevelData& level = LevelData::of(engine_);
  open_->cubsLeft = level.GetTotalTargetCount() - level.GetTargetCount();
  // Only a shot the bot chose is reported back to it; listed shots have no choice stored.
  if (openChoice_) bot_.landed(*openChoice_, open_->row, open_->col, open_->popped, open_->fallen);
  result_.trace.push_back(*open_);
  open_.reset();
  openChoice_.reset();
}

// Returns true when a boost was started, and the caller then leaves the aim for a later frame. At
// most one preparation happens per shot: the flag is cleared only when a shot is pressed, so the
// next choice is fired even if it names a boost again.
bool LevelRun::prepare(const ShotBot::Choice& choice) {
  if (preparedThisShot_ || (!choice.lamp && !choice.colorBall && !choice.aimBoost)) return false;
  preparedThisShot_ = true;
  engine::Engine& engine = engine_;
  if (choice.lamp) {
    // The lamp is tapped as a player taps it, through the screen.
    engine.input().push({engine::PointerEvent::Type::Press, engine.camera().worldToScreen(choice.lamp->transform().position())});
    // The release follows in the next advance, which does nothing else after its frame.
    tapping_ = true;
    ++result_.lampsUsed;
  }
  if (choice.colorBall && applyColorBall(engine)) ++result_.colorBallsUsed;
  if (choice.aimBoost) applyAimBoost(engine);
  bot_.used(choice);
  return true;
}

bool LevelRun::step() {
  if (done_) return false;
  done_ = advance();
  return !done_;
}

bool LevelRun::advance() {
  if (frame_ >= options_.maxFrames) return true;
  engine::Engine& engine = engine_;
  LevelData& level = LevelData::of(engine);
  const int64_t frame = frame_++;
  if (options_.beforeFrame) options_.beforeFrame(frame);
  engine.stepHeadless();
  if (options_.afterFrame) options_.afterFrame(frame);
  result_.frames = frame + 1;
  // The level has to be built by the end of the first frame; this is checked only then.
  if (const GridBuilder* grid = GridBuilder::of(engine).current; frame == 0 && (!grid || !grid->levelLoaded)) {
    result_.error = level.loadError.empty() ? "the level could not be built" : level.loadError;
    return true;
  }
  const GameState state = gameStatus(engine);
  if (!endMoves_ && (state == GameState::WinProccess || state == GameState::OutOfMoves)) {
    // The level is decided: the last shot's turn is over, and its moves are what was left.
    endMoves_ = level.LimitAmount();
    closeShot();
  }
  if (finished(state)) return true;
  if (tapping_) {
    tapping_ = false;
    engine.input().push({engine::PointerEvent::Type::Release, engine.input().position()});
    return false;
  }
  if (held_ > 0) {
    // The finger stays on the aim point for a frame, so the aim line is traced from its own
    // first leg, then lets go.
    if (--held_ == 0) engine.input().push({engine::PointerEvent::Type::Release, engine.input().position()});
    return false;
  }
  // The bot never runs out of shots. Once a list is used up the run goes on without shooting until
  // the level ends or maxFrames is reached, and the stall check no longer applies.
  const bool haveShot = options_.bot || nextShot_ < options_.shots.size();
  if (haveShot && shotMayBeFired(engine, options_.bot)) {
    // Must come before the bot chooses, so that it knows where the last shot landed, and before
    // the counters and landing cell below are overwritten.
    closeShot();
    std::optional<Vec2> aim;
    std::optional<ShotBot::Choice> choice;
    if (options_.bot) {
      choice = bot_.choose(engine);
      if (choice && prepare(*choice)) return false;  // asked again once the boost is in place
      if (choice) aim = choice->aim;
    } else {
      aim = options_.shots[nextShot_++];
    }
    if (aim) {
      LevelController* main = LevelController::of(engine).current;
      poppedBefore_ = main->poppedCount;
      fallenBefore_ = main->fallenCount;
      // -1 stands for no landing recorded, so a shot that never lands does not inherit the
      // previous cell.
      main->lastLandingRow = main->lastLandingCol = -1;
      open_ = LevelRunShot{*aim};
      openChoice_ = choice;
      preparedThisShot_ = false;
      if (choice) {
        open_->expectedRow = choice->row;
        open_->expectedCol = choice->col;
        open_->expectedWall = choice->wall;
      }
      engine.input().push({engine::PointerEvent::Type::Press, engine.camera().worldToScreen(*aim)});
      // Counted down once per frame: the next call leaves 1, the one after reaches 0 and sends the
      // release.
      held_ = 2;
    }
  }
  // A shot leaving the launcher is progress, and so is each move the win sequence counts down
  // (a tenth of a second a move: a level won with hundreds left counts for a long while).
  const float moves = LevelData::of(engine).LimitAmount();
  if (shotsFired_ != firedBefore_ || moves != movesBefore_) {
    firedBefore_ = shotsFired_;
    movesBefore_ = moves;
    lastProgress_ = engine.time().time;
  }
  if (haveShot && engine.time().time - lastProgress_ > kStallSeconds) {
    result_.stalled = true;
    return true;
  }
  return false;
}

LevelRunResult LevelRun::finish() {
  done_ = true;
  // Closes a shot still open before result_ is copied, so the trace includes it.
  closeShot();
  engine::Engine& engine = engine_;
  const LevelController::Shared& shared = LevelController::of(engine);
  const LevelData& level = LevelData::of(engine);
  LevelRunResult result = result_;
  const LevelController* main = shared.current;
  result.level = main ? main->currentLevel : level.OpenLevel();
  result.shots = shotsFired_;
  result.finalState = gameStatus(engine);
  result.won = result.finalState == GameState::WinMenu;
  result.score = shared.score;
  result.stars = main ? main->stars : 0;
  // A run stopped before the level was decided has no stored count and reports the current one.
  result.movesLeft = endMoves_.value_or(level.LimitAmount());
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

LevelRunResult runLevel(engine::Engine& engine, const LevelRunOptions& options) {
  LevelRun run(engine, options);
  while (run.step()) {
  }
  return run.finish();
}
