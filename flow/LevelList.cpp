#include "flow/LevelList.h"

#include "core/GameStatus.h"
#include "economy/ktGameData.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/ui/Text.h"
#include "field/LevelData.h"
#include "field/Target.h"
#include "flow/LivesSeam.h"
#include "flow/MenuManager.h"
#include "flow/PopupFlow.h"

LevelList::LevelList() = default;
LevelList::~LevelList() = default;

void LevelList::onEnable() {
  LevelData& level = LevelData::of(engine());
  running_.emplace();
  running_->openLevel = level.OpenLevel();
  running_->target = std::move(level.targetManager);
  running_->colors = level.colorsDict;
  if (endlessLabel) endlessLabel->text = std::to_string(std::max(ktGameData::of(engine()).showLevel, 13));
}

void LevelList::choose(int level) {
  popupFlow::sound(engine(), "click");
  if (auto& lives = LivesSeam::of(engine()); lives.OnLevelClicked) lives.OnLevelClicked(level);
}

void LevelList::Close() {
  engine::Engine& e = engine();
  popupFlow::sound(e, "click");
  if (running_) {
    LevelData& level = LevelData::of(e);
    if (e.prefs().getInt(ktGameData::OpenLevelKey) != running_->openLevel)
      e.prefs().setInt(ktGameData::OpenLevelKey, running_->openLevel);
    level.targetManager = std::move(running_->target);
    level.colorsDict = std::move(running_->colors);
    running_.reset();
  }
  gameObject().setActive(false);
  const MenuManager* menus = MenuManager::of(e).Instance;
  if (menus && menus->MenuPause && menus->MenuPause->activeInHierarchy())
    setGameStatus(e, GameState::Pause);
  else if (gameStatus(e) == GameState::Map)
    setGameStatus(e, GameState::WaitAfterClose);
  popupFlow::sound(e, "swish", 1);
}
