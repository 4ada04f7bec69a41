/*
 * Runs a level's turn cycle: shared state, win and loss tests, pops, falls and the launcher's
 * colours. A pop reaches BlockGame, which holds off the out-of-moves test until the blocker
 * routine sees the field settle. Once a shot is over, SeekAndDestroyAloneBall starts a routine
 * that drops loose bubbles, moves the level, waits for the remains to go and only then clears
 * newBall and returns play. destroyingBalls links the two sides: pops and falls add to it, and the
 * blocker waits on it. Bubbles are kept as weak references because they can vanish during any
 * wait.
 */
#include "field/LevelController.h"

#include <algorithm>
#include <spdlog/spdlog.h>

#include "core/GameStatus.h"
#include "core/Names.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "field/Ball.h"
#include "field/Bouncer.h"
#include "field/ColorManager.h"
#include "field/FieldHooks.h"
#include "field/GridBuilder.h"
#include "field/LevelCounter.h"
#include "field/LevelData.h"
#include "field/Square.h"
#include "field/WaitForDestroyComponent.h"

using engine::Vec2;
using engine::WeakRef;

namespace {
bool holds(const std::vector<WeakRef<Ball>>& list, const Ball* b) {
  return std::any_of(list.begin(), list.end(), [b](const WeakRef<Ball>& r) { return r == b; });
}
}  // namespace

LevelController::Shared& LevelController::of(engine::Engine& engine) { return engine.services().get<Shared>(); }

void LevelController::awake() {
  Shared& shared = of(engine());
  // A second controller destroys itself and leaves the shared values alone; start() repeats the
  // test so that the extra one does not reset the score or subscribe.
  if (shared.current && shared.current != this) {
    engine().destroy(gameObject());
    return;
  }
  shared.current = this;
  BallOnLine = {};
  touchTheBorder = {};
  ++LevelCounter::of(engine()).levelsCounted;
  currentLevel = LevelData::of(engine()).OpenLevel();
  shared.StopControl = false;
  animTable.clear();
  startRoutine(idleHint());
}

void LevelController::start() {
  Shared& shared = of(engine());
  if (shared.current != this) return;
  shared.score = 0;
  shared.colorsDict.clear();
  noSound = engine().prefs().getInt(names::prefs::kNoSound) == 1;
  setGameStatus(engine(), GameState::WaitForPopup);
  poppedSubscription_ = Ball::of(engine()).OnPopped.subscribe([this](ItemColor c) { BlockGame(c); });
  // Cleared and saved at the start, so a level left halfway does not carry over an earlier win.
  engine().prefs().setInt(names::prefs::kWon, 0);
  engine().prefs().save();
}

void LevelController::onDestroy() {
  if (poppedSubscription_) Ball::of(engine()).OnPopped.unsubscribe(poppedSubscription_);
  poppedSubscription_ = 0;
  // Only the current controller may clear the pointer; a destroyed duplicate must not take the
  // real one away.
  if (Shared& shared = of(engine()); shared.current == this) shared.current = nullptr;
}

void LevelController::update() {
  // A press on a control (a popup's close button) ends in a release where the control was: with
  // the popup gone, that release must not fire a bubble.
  if (const engine::Input& input = engine().input(); input.pressedThisFrame()) pressOnUi = input.overUi();
  const GameState state = gameStatus(engine());
  const LevelData& level = LevelData::of(engine());
  const bool round = level.GetTarget() == TargetType::Round;
  // The win test comes first and also runs in BlockedGame. The loss test is stricter, needing
  // Playing, no block and no newBall, so the last shot can still finish the target before the
  // level counts as lost.
  if (!round && level.CheckTargetComplete() && (state == GameState::Playing || state == GameState::BlockedGame)) {
    setGameStatus(engine(), GameState::WinProccess);
  } else if (state == GameState::Playing && !block) {
    if (level.LimitAmount() <= 0 && !newBall && !level.CheckTargetComplete()) setGameStatus(engine(), GameState::OutOfMoves);
  }
  const int thresholds[3] = {level.star1, level.star2, level.star3};
  const int score = of(engine()).score;
  for (int i = 0; i < 3; ++i)
    if (score >= thresholds[i]) {
      // max keeps stars already earned even if the score were to fall.
      stars = std::max(stars, i + 1);
      if (starsObject[static_cast<std::size_t>(i)]) starsObject[static_cast<std::size_t>(i)]->setActive(true);
    }
}

void LevelController::SetComboCount(int value) {
  comboCount_ = value;
  const FieldHooks& hooks = FieldHooks::of(engine());
  // Value 1 plays combo_0 and 5 plays combo_4; from 6 on combo_4 stays and combo_3 sounds along
  // with it.
  if (value >= 1) hooks.sound("combo_" + std::to_string(std::clamp(value - 1, 0, 4)));
  if (value >= 6) hooks.sound("combo_3");
}

Square* LevelController::catapultSquare() const { return boxCatapult ? boxCatapult->getComponent<Square>() : nullptr; }
Square* LevelController::secondSquare() const { return boxSecond ? boxSecond->getComponent<Square>() : nullptr; }

// ---- the blocker ----

void LevelController::BlockGame(ItemColor) {
  block = true;
  const bool moving = GridBuilder && GridBuilder->levelMoving;
  // blockCheckStarted keeps the many pops of one shot from each starting a blocker; a moving level
  // starts one regardless.
  if ((!destroyingBalls.empty() && !blockCheckStarted) || moving) startRoutine(blocker());
}

engine::Routine LevelController::blocker() {
  blockCheckStarted = true;
  for (;;) {
    // Vanished references count as finished, and unbreakable bubbles are left out because waiting
    // for them could hold the field for good. BlockedGame also keeps the loop going until
    // seekAndDestroy turns it back into Playing.
    bool busy = std::any_of(destroyingBalls.begin(), destroyingBalls.end(), [](const WeakRef<Ball>& r) {
      Ball* b = r.get();
      return b && b->color() != ItemColor::Unbreakable && !b->Destroyed();
    });
    busy = busy || (GridBuilder && GridBuilder->levelMoving) || gameStatus(engine()) == GameState::BlockedGame;
    if (!busy) break;
    co_await engine::nextFrame();
  }
  blockCheckStarted = false;
  // A settled field gives play back to a level in play or starting under its banner; a level
  // being won, lost or paused keeps its state (bubbles can still pop then: from Playing, a lost
  // level would be lost a second time).
  const GameState now = gameStatus(engine());
  if (now == GameState::Playing || now == GameState::PrePlayBanner) setGameStatus(engine(), GameState::Playing);
  destroyingBalls.clear();
  block = false;
}

// ---- neighbours, pops and falls ----

void LevelController::connectNearBallsGlobal() {
  // Rebuilt from scratch: every tagged bubble is listed, but only those on the Ball layer refresh
  // the neighbour lists that hangs() walks.
  fixedBalls.clear();
  const int ballLayer = engine().physics().layer("Ball");
  for (engine::GameObject* o : engine().findAllWithTag("Ball")) {
    Ball* b = o->getComponent<Ball>();
    if (!b) continue;
    fixedBalls.push_back(b);
    if (o->layer() == ballLayer) b->connectNearBalls();
  }
}

void LevelController::destroyBallsArray(std::vector<WeakRef<Ball>> list, float, bool byPower, CallBack<> callback) {
  startRoutine(destroyCor(std::move(list), byPower, std::move(callback)));
}

engine::Routine LevelController::destroyCor(std::vector<WeakRef<Ball>> input, bool byPower, CallBack<> callback) {
  std::vector<WeakRef<Ball>> list;
  // Removes repeats of live bubbles yet keeps every dead reference, since each counts towards the
  // praise: A, dead, A, dead becomes A, dead, dead.
  for (auto& r : input)
    if (Ball* b = r.get(); !b || !holds(list, b)) list.push_back(r);
  int step = 1;
  int sounds = 0;
  // Shared with the pop callbacks, which may fire after this routine has ended; a plain local
  // would be gone by then.
  auto popped = std::make_shared<int>(0);
  for (auto& r : list) {
    Ball* b = r.get();
    if (!b) {
      ++*popped;  // already gone: counts, without a pause
      continue;
    }
    // Entered before the pause, so the blocker already knows about a bubble that has yet to pop.
    if (!holds(destroyingBalls, b)) destroyingBalls.push_back(b);
    if (++sounds % 6 == 0) FieldHooks::of(engine()).sound("combo_" + std::to_string(engine().random().range(0, 4)));
    // One fixed step per live bubble makes them burst one after another. The bubble may disappear
    // meanwhile, which is why the reference is read again below.
    co_await engine::nextFixedStep();
    ++step;
    if (list.size() > 10 && engine().random().range(0, 10) >= 6 && perfect) perfect->setActive(true);
    b = r.get();
    if (!b) {
      ++*popped;
      continue;
    }
    // step is raised before use, so the first live bubble carries 2, the second 3 and so on.
    b->scoreCombo = step;
    b->destroy(byPower, {}, [popped] { ++*popped; });
  }
  const bool showing = perfect && perfect->activeSelf();
  // Praise is skipped while the `perfect` object shows. Ten to twelve counted pops pass false,
  // thirteen or more pass true.
  if (const FieldHooks& hooks = FieldHooks::of(engine()); *popped >= 10 && !showing && hooks.showPraise)
    hooks.showPraise(*popped >= 13);
  // Runs once every bubble has been told to pop; it does not wait for their pop callbacks.
  if (callback) callback();
}

void LevelController::DestroySingle(Ball& ball, float) {
  // A bubble tagged "light" takes its whole row with it and is then destroyed like any other.
  if (ball.gameObject().compareTag("light")) {
    FieldHooks::of(engine()).sound("spark");
    DestroyLine(ball, false, {});
  }
  ball.destroy(false, {}, {});
}

void LevelController::FallBalls(const std::vector<WeakRef<Ball>>& list) {
  for (auto& r : list) {
    Ball* b = r.get();
    if (!b) continue;
    // Falling bubbles join the same list as popping ones, so the blocker waits for them too.
    if (!holds(destroyingBalls, b)) destroyingBalls.push_back(b);
    if (!b->Destroyed()) b->StartFall();
  }
}

void LevelController::SeekAndDestroyAloneBall() { startRoutine(seekAndDestroy()); }

void LevelController::EndShotWithoutLanding() {
  checkBall = nullptr;
  SeekAndDestroyAloneBall();
}

// Depth-first search from x for the ceiling or for a bubble already known to hang. `path` doubles
// as the visited list: on success its bubbles move to controlArray and it is emptied, on failure
// it is left holding the loose group.
bool LevelController::hangs(Ball* x, std::vector<WeakRef<Ball>>& path) {
  const float ceiling = TopBorder ? TopBorder->transform().position().y : 1e9f;
  // Half a unit or less below the ceiling counts as attached: with the ceiling at 5.3, a bubble at
  // 4.9 hangs and one at 4.7 needs a neighbour that does.
  if (ceiling - x->transform().position().y <= 0.5f || holds(controlArray, x)) {
    controlArray.insert(controlArray.end(), path.begin(), path.end());
    path.clear();
    return true;
  }
  path.push_back(x);
  const int ballLayer = engine().physics().layer("Ball");
  const Vec2 xp = x->transform().position();
  const std::vector<WeakRef<Ball>> near = x->nearBalls;
  for (auto& r : near) {
    Ball* y = r.get();
    if (!y || y == x || y->gameObject().layer() != ballLayer) continue;
    const float d = Vec2::distance(y->transform().position(), xp);
    // Neighbour lists can name bubbles that have moved since, so the real distance decides; `path`
    // membership stops the search from going in circles.
    if (d <= 0 || d > 0.9f || holds(path, y)) continue;
    if (hangs(y, path)) return true;
  }
  return false;
}

engine::Routine LevelController::seekAndDestroy() {
  newBall2 = nullptr;  // the next shot may be prepared
  // Gives the pops time to finish: up to 30 prepared bubbles wait 0.6 s, 50 wait 1 s.
  co_await engine::waitSeconds(std::max(0.6, countOfPreparedToDestroy / 50.0));
  // Neighbours must be fresh before the search, because the pops have just opened gaps.
  connectNearBallsGlobal();
  controlArray.clear();
  std::vector<WeakRef<Ball>> path;
  for (engine::GameObject* o : engine().findAllWithTag("Ball")) {
    Ball* b = o->getComponent<Ball>();
    if (!b || o->destroyed() || holds(controlArray, b) || b->countNEarBalls > 6 || b->falling || b->enabled()) continue;
    hangs(b, path);
    if (!path.empty()) FallBalls(path);
  }
  startRoutine(getBallsForMesh());
  dropingDown = false;
  if (GridBuilder) GridBuilder->MoveLevelDown();
  co_await engine::nextFrame();
  // newBall is released only after the last remains are gone; update() would otherwise test for
  // out of moves while the field is still changing.
  co_await engine::waitUntil([&e = engine()] { return WaitForDestroyComponent::live(e) <= 0; });
  newBall = nullptr;
  if (gameStatus(engine()) == GameState::BlockedGame) setGameStatus(engine(), GameState::Playing);
  // The shot may have removed the last bubble of some colour, so the one in the catapult is
  // checked again.
  SetColorsForNewBall();
}

engine::Routine LevelController::getBallsForMesh() {
  if (GridBuilder) {
    engine::PhysicsWorld& physics = engine().physics();
    const uint32_t mask = physics.mask({"Ball"});
    // Matches empty cells to resting bubbles: one within 0.1 of the cell's centre takes the cell
    // and its offset, while enabled or falling bubbles are passed over.
    for (Square* s : GridBuilder->squares) {
      if (!s->gameObject().compareTag("Mesh") || s->Busy()) continue;
      for (engine::Collider2D* c : physics.overlapCircle(s->transform().position(), 0.1f, mask)) {
        Ball* b = c->gameObject().getComponent<Ball>();
        if (!b || b->enabled() || b->falling) continue;
        s->SetBusy(b);
        if (auto* bo = b->getComponent<Bouncer>()) bo->offset = s->offset;
      }
    }
  }
  co_await engine::waitSeconds(0.2);
}

engine::Routine LevelController::idleHint() {
  for (;;) {
    // A fixed 33-second cycle that goes on whatever the player does; the arrows appear only if the
    // level is in play at that moment.
    co_await engine::waitSeconds(30);
    if (gameStatus(engine()) == GameState::Playing && arrows) arrows->setActive(true);
    co_await engine::waitSeconds(3);
  }
}

// ---- the launcher ----

Ball* LevelController::createFirstBall(Vec2 position) {
  if (!GridBuilder) return nullptr;
  return GridBuilder->createBall(position, ItemColor::random, true, 1);
}

void LevelController::GetColorsInGame() {
  std::map<int, ItemColor>& colorsDict = of(engine()).colorsDict;
  colorsDict.clear();
  const int newBallLayer = engine().physics().layer("NewBall");
  int key = 0;
  for (engine::GameObject* o : engine().findAllWithTag("Ball")) {
    Ball* b = o->getComponent<Ball>();
    if (!b || (b->type() != ItemTypes::Simple && b->type() != ItemTypes::Cub)) continue;
    // Launcher bubbles on the NewBall layer are left out, or their own colours would always count
    // as still on the field.
    if (b->color() == ItemColor::Unbreakable || b->Destroyed() || o->layer() == newBallLayer) continue;
    const ItemColor c = b->color();
    // Keys run from 0 without gaps, in the order the colours are first met.
    if (std::none_of(colorsDict.begin(), colorsDict.end(), [c](auto& e) { return e.second == c; })) colorsDict[key++] = c;
  }
}

void LevelController::SetColorsForNewBall() {
  GetColorsInGame();
  const std::map<int, ItemColor>& colorsDict = of(engine()).colorsDict;
  Square* catapult = catapultSquare();
  Ball* b = catapult ? catapult->Busy() : nullptr;
  if (!b || colorsDict.empty()) return;
  const ItemColor c = b->color();
  // A colour still on the field is kept. Otherwise, with BLUE and GREEN left, a RED bubble gets
  // index 0 or 1 at random and takes that colour, so the player is not handed one that matches
  // nothing.
  if (std::any_of(colorsDict.begin(), colorsDict.end(), [c](auto& e) { return e.second == c; })) return;
  auto it = colorsDict.begin();
  std::advance(it, engine().random().range(0, static_cast<int>(colorsDict.size())));
  if (auto* cm = b->getComponent<ColorManager>()) cm->SetColor(it->second);
}

void LevelController::ChangeBoost() {
  Square* catapult = catapultSquare();
  Square* second = secondSquare();
  if (!catapult || !second) return;
  Ball* ready = catapult->Busy();
  Ball* next = second->Busy();
  // A bubble carrying a power-up cannot be swapped out of the catapult.
  if (!ready || !next || ready->PowerUp() != Powerups::NONE) return;
  if (catapult->aim_boost_effect) catapult->aim_boost_effect->setActive(false);
  FieldHooks::of(engine()).sound("swish_0");
  // Stops LauncherBox from filling or releasing boxes while the two bubbles are on their way.
  Square::of(engine()).waitForAnim = true;
  const int order = ready->sortingOrder();
  ready->setSortingOrder(next->sortingOrder());
  next->setSortingOrder(order);
  ready->newBall = false;
  if (auto* b = next->getComponent<Bouncer>()) b->bounceToCatapult(catapult->transform().position());
  if (auto* b = ready->getComponent<Bouncer>()) b->bounceTo(second->transform().position());
  // Ownership changes at once, before the bounces end, so each box already answers with its new
  // bubble.
  catapult->SetBusy(next);
  second->SetBusy(ready);
}

void LevelController::SetPower(Powerups p) {
  // With no bubble in the catapult the power-up is dropped, which is why Lamp::ready asks for one
  // first.
  if (Square* catapult = catapultSquare())
    if (Ball* b = catapult->Busy()) b->SetPower(p);
}
