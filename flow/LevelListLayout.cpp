// The level list ("LevelList"): a button for each numbered level file, and one for the endless
// level that every level past them plays, under the shown level's number; the list scrolls.
#include <utility>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiFactory.h"
#include "economy/Player.h"
#include "field/LevelData.h"
#include "flow/Level.h"
#include "flow/LevelButton.h"
#include "flow/LevelList.h"
#include "flow/MenuManager.h"
#include "flow/Popup.h"
#include "flow/PopupFlow.h"
#include "flow/PopupKit.h"
#include "flow/PopupLayouts.h"
#include "ui/ListRows.h"

namespace {

constexpr int kColumns = 4;
constexpr float kPitch = 148;
constexpr engine::Vec2 kView{640, 592};  // four rows of buttons with their stars

}  // namespace

void buildLevelList(PopupScene& s) {
  engine::Engine& e = s.engine();
  popupKit::Frame f = popupKit::popup(s.canvas, "LevelList", popupKit::LevelListOrder, {660, 720}, popupFlow::uiText(e, 59));
  auto& list = f.root->addComponent<LevelList>();
  popupKit::closeButton(f, [&list] { list.Close(); });
  engine::ScrollView& view = scrolledList(*f.panel, {0, -6}, kView);
  engine::GameObject& rows = view.content->gameObject();
  const float left = -(kColumns - 1) * kPitch / 2;
  const float top = kView.y / 2 - 70;  // a button's top half and a margin
  const int numbered = Player::of(e).numberedLevels();
  for (int level = 1; level <= numbered; ++level) {
    const int i = level - 1;
    list.levels.push_back(&addLevelButton(rows, level, {left + (i % kColumns) * kPitch, top - (i / kColumns) * kPitch}));
  }
  // The endless level: its own rule for the lock and its number, the level file's stars.
  const int endlessRow = (numbered + kColumns - 1) / kColumns;
  Level& endless = addLevelButton(rows, LevelData::kEndlessLevel, {0, top - endlessRow * kPitch});
  view.setContentHeight(kView.y / 2 - top + (endlessRow + 1) * kPitch);
  list.endlessLabel = std::exchange(endless.label, nullptr);
  list.endlessLock = std::exchange(endless.lockimage, nullptr);
  list.endless = &endless;
  auto* keys = f.root->getComponent<engine::FocusGroup>();
  keys->defaultButton = (list.levels.empty() ? &endless : list.levels.front())->getComponent<engine::Button>();
  keys->grid = true;
  s.menus.LevelList = f.root;
}
