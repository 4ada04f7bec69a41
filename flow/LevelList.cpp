/*
 * Snapshots what the running level has when the list is enabled and puts it back when the player
 * closes the list. In between, a PlayMenu status marks that a level was chosen, which decides in
 * Close whether the target has to be replaced. Enabling also sets which buttons take a touch, and
 * Close ends by choosing the status the game goes on with.
 */
#include "flow/LevelList.h"

#include "core/GameStatus.h"
#include "core/Names.h"
#include "economy/Player.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "field/LevelData.h"
#include "field/Target.h"
#include "flow/GameStateMachine.h"
#include "flow/Level.h"
#include "flow/MenuManager.h"
#include "flow/PopupFlow.h"

LevelList::Running::Running() = default;
LevelList::LevelList() = default;
LevelList::~LevelList() = default;

void LevelList::onEnable() {
  LevelData& level = LevelData::of(engine());
  running_.emplace();
  running_->openLevel = level.OpenLevel();
  if (const TargetManager* target = level.targetManager.get()) {
    // A rebuilt copy, since the level data keeps its own target while the list is open; both
    // counts are carried over so that the progress made so far survives.
    running_->target = std::make_unique<TargetManager>(target->GetTarget());
    running_->target->SetTotalTargetCount(target->GetTotalTargetCount());
    running_->target->AddTargetCount(target->GetTargetCount());
  }
  running_->colors = level.colorsDict;
  statusSubscription_ = GameStateMachine::of(engine()).OnStatus.subscribe([this](GameState s) {
    if (s == GameState::PlayMenu && running_) running_->chosen = true;
  });
  // A locked button takes no touch.
  for (Level* level : levels)
    if (auto* button = level->getComponent<engine::Button>()) button->setInteractable(level->unlocked());
  const int shown = Player::of(engine()).showLevel;
  // With 20 numbered levels, a shown level of 20 leaves the endless one locked and 21 opens it.
  const bool endlessOpen = shown > static_cast<int>(levels.size());
  if (endlessLabel) endlessLabel->text = endlessOpen ? std::to_string(shown) : std::string();
  if (endlessLock) endlessLock->setActive(!endlessOpen);
  if (endless)
    if (auto* button = endless->getComponent<engine::Button>()) button->setInteractable(endlessOpen);
}

void LevelList::onDisable() {
  GameStateMachine::of(engine()).OnStatus.unsubscribe(statusSubscription_);
  statusSubscription_ = 0;
}

void LevelList::Close() {
  engine::Engine& e = engine();
  popupFlow::sound(e, "click");
  if (running_) {
    LevelData& level = LevelData::of(e);
    if (e.prefs().getInt(names::prefs::kOpenLevel) != running_->openLevel)
      e.prefs().setInt(names::prefs::kOpenLevel, running_->openLevel);
    // Without a choice the level data still holds its own target, and the copy goes with the reset
    // below.
    if (running_->chosen) level.targetManager = std::move(running_->target);
    level.colorsDict = std::move(running_->colors);
    running_.reset();
  }
  gameObject().setActive(false);
  // An open pause popup wins; failing that, only the Map status is moved on, and other statuses
  // stay as they are.
  const MenuManager* menus = MenuManager::of(e).current;
  if (menus && menus->MenuPause && menus->MenuPause->activeInHierarchy())
    setGameStatus(e, GameState::Pause);
  else if (gameStatus(e) == GameState::Map)
    setGameStatus(e, GameState::WaitAfterClose);
  popupFlow::sound(e, "swish", 1);
}
