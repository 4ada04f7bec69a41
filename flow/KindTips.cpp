/*
 * Finds the special kinds a level holds and explains each new one once. When the status turns to
 * Playing, the subscription made in start() collects the kinds on the field, drops those already
 * marked in the preferences and starts a routine for the rest. That routine shows them one after
 * another in a single shared strip, and running_ keeps a second routine from moving the strip
 * meanwhile. The goal text stands apart from this and needs only the level data and the text
 * table.
 */
#include "flow/KindTips.h"

#include <algorithm>

#include "core/GameStatus.h"
#include "core/Names.h"
#include "core/Texts.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "field/Ball.h"
#include "field/GridBuilder.h"
#include "field/LevelData.h"
#include "field/Square.h"
#include "flow/GameStateMachine.h"
#include "flow/MenuManager.h"

namespace {

// The first field of each kind becomes part of its preference key, so changing it makes players
// see that tip again.
const LevelKind kCubs{"cubs", "cub", "Cubs are trapped in bubbles. Pop the bubbles around them to free every cub"};
const LevelKind kPackets{"packets", "popo_redpack",
                         "Red envelope bubbles pay a little cash when they pop. The counter at the right keeps them"};
const LevelKind kFire{"fire", "power_FIRE", "Fire bubble: when it pops, the bubbles around it burn"};
const LevelKind kWater{"water", "power_WATER", "Water bubble: when it pops, its whole row is washed away"};
const LevelKind kGrow{"grow", "power_GROW", "Vine bubble: when it pops, a vine climbs its column and takes the bubbles"};
const LevelKind kTriple{"triple", "power_TRIPLE", "Triple bubble: when it pops, a wide ring of bubbles around it burns"};
const LevelKind kIce{"ice", "ball_breakable", "Ice bubble: every hit cracks it until it breaks"};
const LevelKind kStone{"stone", "ball_unbreakable", "Stone bubble: it never pops. Pop the bubbles that hold it and it falls"};
const LevelKind kLamps{"lamps", "lamp_frame", "Lamps fill as you pop bubbles of their colour; a full lamp gives its power"};

constexpr float kSlideSeconds = 0.35f;
constexpr float kSlideDistance = 900.f;

bool shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }

bool inPlay(engine::Engine& e) {
  // One point stands for the field: the world origin, projected to the screen. UI that leaves this
  // point free does not hold a tip back.
  if (gameStatus(e) != GameState::Playing || e.input().overUiAt(e.camera().worldToScreen({0, 0}))) return false;
  // Nor over the banner that opens the level.
  const MenuManager* menus = MenuManager::of(e).current;
  const GameStateMachine* events = GameStateMachine::of(e).current;
  // A missing manager or banner counts as not shown.
  return !(menus && shown(menus->PrePlayBanner)) && !(events && shown(events->parts.PreTutorial));
}

std::string seenKey(const LevelKind& kind) { return std::string(names::prefs::seen::kKindTipPrefix) + kind.name; }

}  // namespace

std::vector<const LevelKind*> kindsOnField(engine::Engine& e) {
  // The scan only raises flags and the list is built afterwards, so a kind appears at most once
  // and the order does not depend on where the bubbles sit.
  bool packets = false, ice = false, stone = false;
  bool powers[5] = {};
  if (const GridBuilder* grid = GridBuilder::of(e).current)
    for (const Square* square : grid->squares) {
      const Ball* ball = square ? square->Busy() : nullptr;
      if (!ball) continue;
      // These tests are independent: one ball may raise several flags.
      packets = packets || ball->isRedPack;
      ice = ice || ball->type() == ItemTypes::Breakable;
      stone = stone || ball->color() == ItemColor::Unbreakable;
      const int power = static_cast<int>(ball->PowerUp());
      // The range test protects the five-slot array; a power of 0, or of 5 and above, is skipped.
      if (ball->type() == ItemTypes::Extra && power > 0 && power < 5) powers[power] = true;
    }
  bool lamps = false;
  // activeSelf() looks at the lamp's own switch, not at its parents, and one lamp switched on is
  // enough.
  if (const engine::GameObject* canvas = e.find("LampCanvas"))
    for (const engine::Transform* lamp : canvas->transform().children()) lamps = lamps || lamp->gameObject().activeSelf();

  std::vector<const LevelKind*> out;
  if (LevelData::of(e).IsTargetCubs() && LevelData::of(e).GetTotalTargetCount() > 0) out.push_back(&kCubs);
  if (packets) out.push_back(&kPackets);
  // This table sets the order of the power tips apart from the enum's own order. The enum values
  // index powers, so they must stay below 5.
  const std::pair<Powerups, const LevelKind*> byPower[] = {
      {Powerups::FIRE, &kFire}, {Powerups::WATER, &kWater}, {Powerups::GROW, &kGrow}, {Powerups::TRIPLE, &kTriple}};
  for (auto [power, kind] : byPower)
    if (powers[static_cast<int>(power)]) out.push_back(kind);
  if (ice) out.push_back(&kIce);
  if (stone) out.push_back(&kStone);
  if (lamps) out.push_back(&kLamps);
  return out;
}

std::string levelGoalText(engine::Engine& e) {
  const LevelData& level = LevelData::of(e);
  // A cub level with a total of 0 counts as having no goal, the same test that decides on the cubs
  // tip.
  if (!level.IsTargetCubs() || level.GetTotalTargetCount() <= 0) return "";
  return Texts::of(e).format("Free {} cubs", level.GetTotalTargetCount());
}

void KindTips::start() {
  if (strip) strip->gameObject().setActive(false);
  // The callback captures this, so onDestroy() has to unsubscribe it.
  subscription_ = GameStateMachine::of(engine()).OnStatus.subscribe([this](GameState s) {
    // Coming back to Playing while tips still run, as after a pause, starts nothing new.
    if (s != GameState::Playing || running_) return;
    std::vector<const LevelKind*> kinds = kindsOnField(engine());
    const engine::Prefs& prefs = engine().prefs();
    std::erase_if(kinds, [&](const LevelKind* k) { return prefs.getInt(seenKey(*k)) != 0; });
    if (!kinds.empty()) startRoutine(show(std::move(kinds)));
  });
}

void KindTips::onDestroy() { GameStateMachine::of(engine()).OnStatus.unsubscribe(subscription_); }

// The list is taken by value because the routine outlives the call that started it.
engine::Routine KindTips::show(std::vector<const LevelKind*> kinds) {
  running_ = true;
  auto* rect = strip ? strip->gameObject().getComponent<engine::RectTransform>() : nullptr;
  const auto place = [rect](float x) {
    if (rect) rect->setAnchoredPosition({x, rect->anchoredPosition().y});
  };
  // A coroutine lambda reads its captures from the lambda object, so each call has to be awaited
  // while show() is still running, as below.
  const auto move = [&](float from, float to, engine::Ease ease) -> engine::Routine {
    const double begun = engine().time().time;
    for (;;) {
      // Progress follows the clock, not the frame count: 0.175 s into the slide t is 0.5. The cap
      // at 1 keeps a long frame from carrying the strip past its goal.
      const float t = std::min(1.f, static_cast<float>((engine().time().time - begun) / kSlideSeconds));
      place(from + (to - from) * engine::evaluate(ease, t));
      if (t >= 1) co_return;
      co_await engine::nextFrame();
    }
  };
  for (const LevelKind* kind : kinds) {
    // A tip waits while a popup (its backdrop takes the touches over the field) or the level's
    // end has the screen.
    while (!inPlay(engine())) co_await engine::nextFrame();
    // Marked after the wait and before the slide: a level left during the tip does not repeat it,
    // while tips that never got their turn stay new.
    engine().prefs().setInt(seenKey(*kind), 1);
    if (picture) picture->sprite = kind->picture;
    if (label) label->text = Texts::of(engine()).inLanguage(kind->text);
    if (strip) strip->gameObject().setActive(true);
    co_await move(-kSlideDistance, 0, engine::Ease::OutCubic);
    co_await engine::waitSeconds(holdSeconds);
    co_await move(0, kSlideDistance, engine::Ease::InCubic);
    if (strip) strip->gameObject().setActive(false);
  }
  running_ = false;
}
