// The level list ("LevelList"): a button for each level file, and one for the endless level
// that every level from 13 on plays, under the shown level's number.
#include <utility>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "flow/Level.h"
#include "flow/LevelButton.h"
#include "flow/LevelList.h"
#include "flow/MenuManager.h"
#include "flow/Popup.h"
#include "flow/PopupFlow.h"
#include "flow/PopupKit.h"
#include "flow/PopupLayouts.h"

namespace {

constexpr int kColumns = 4;
constexpr float kPitch = 148;
constexpr int kNumberedLevels = 12;
constexpr int kEndlessLevel = 101;

}  // namespace

void buildLevelList(PopupScene& s) {
  engine::Engine& e = s.engine();
  popupKit::Frame f = popupKit::popup(s.canvas, "LevelList", popupKit::LevelListOrder, {660, 720}, popupFlow::uiText(e, 59));
  auto& list = f.root->addComponent<LevelList>();
  popupKit::closeButton(f, [&list] { list.Close(); });
  const float left = -(kColumns - 1) * kPitch / 2;
  const float top = 200;
  for (int level = 1; level <= kNumberedLevels; ++level) {
    const int i = level - 1;
    list.levels.push_back(&addLevelButton(*f.panel, level, {left + (i % kColumns) * kPitch, top - (i / kColumns) * kPitch}));
  }
  // The endless level: its own rule for the lock and its number, the level file's stars.
  Level& endless = addLevelButton(*f.panel, kEndlessLevel, {0, top - (kNumberedLevels / kColumns) * kPitch});
  list.endlessLabel = std::exchange(endless.label, nullptr);
  list.endlessLock = std::exchange(endless.lockimage, nullptr);
  list.endless = &endless;
  auto* keys = f.root->getComponent<engine::FocusGroup>();
  keys->defaultButton = list.levels.front()->getComponent<engine::Button>();
  keys->grid = true;
  s.menus.LevelList = f.root;
}
