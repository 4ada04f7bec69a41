/*
 * Gives popups their shared steps: playing clips, reloading the level scene, finding the level
 * being played and paying for a watched video. Each step looks up the engine's services when
 * called, so nothing is kept here between calls.
 */
#include "flow/PopupFlow.h"

#include "bridge/HostBridge.h"
#include "core/Analytics.h"
#include "core/GameSettings.h"
#include "core/Names.h"
#include "core/Texts.h"
#include "economy/Player.h"
#include "engine/Engine.h"
#include "field/FieldHooks.h"
#include "field/LevelController.h"
#include "field/LevelData.h"
#include "flow/MenuManager.h"

namespace popupFlow {

namespace video = names::analytics::video;

// Through the field's sound seam: a run that is heard has it, a simulation stays silent.
void sound(engine::Engine& engine, const std::string& clip, std::size_t index) {
  // Index 0 is the bare clip name; "swish" with index 1 plays "swish_1".
  FieldHooks::of(engine).sound(index == 0 ? clip : clip + "_" + std::to_string(index));
}

void loadLevel(engine::Engine& engine) {
  if (MenuManager* menus = MenuManager::of(engine).current; menus && menus->Loading) menus->Loading->setActive(true);
  // Popup::CloseMenu credits a win by this flag, so it tests the flag before calling here.
  GameSettings::of(engine).isLevelComplete = false;
  engine.loadScene("game");
}

int playedLevel(engine::Engine& engine) {
  const LevelController* main = LevelController::of(engine).current;
  return main ? main->currentLevel : LevelData::of(engine).OpenLevel();
}

int playedLevelNumber(engine::Engine& engine) { return Player::of(engine).numberOf(playedLevel(engine)); }

void watchVideo(engine::Engine& engine, const std::string& type, const std::string& typeCn,
                std::function<bool()> pay) {
  Analytics::of(engine).send(video::kPrefix + type + video::kClickSuffix, "1");
  GameSettings& common = GameSettings::of(engine);
  common.video_Type = type;
  common.video_Type_cn = typeCn;
  HostBridge* bridge = HostBridge::of(engine).current;
  // Without a bridge the click is already reported, but pay never runs.
  if (!bridge) return;
  // The answer may come later, so the callback owns its copies of type and pay; the engine is held
  // by reference and must outlive it.
  bridge->showVideoAd([&engine, type, pay = std::move(pay)] {
    if (pay()) Analytics::of(engine).send(video::kPrefix + type + video::kSuccessSuffix, "1");
  });
}

std::string uiText(engine::Engine& engine, int n) { return Texts::of(engine).GetUIText(n); }

}  // namespace popupFlow
