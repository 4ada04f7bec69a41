// The level list ("LevelList"): a button for each level file, and one for the endless level
// that every level from 13 on plays, under the shown level's number.
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "flow/AnimationManager.h"
#include "flow/LevelList.h"
#include "flow/MenuManager.h"
#include "flow/PopupFlow.h"
#include "scenes/popups/PopupKit.h"
#include "scenes/popups/PopupLayouts.h"

using engine::Vec2;

namespace {

constexpr int kColumns = 4;
constexpr float kPitch = 148;
// With the pitch of 148 this leaves gaps of 20 between tiles.
constexpr Vec2 kTile{128, 128};
constexpr int kNumberedLevels = 12;
constexpr int kEndlessLevel = 101;

struct Tile {
  engine::Button* button;
  engine::Text* label;
};

// Makes one button with its number, a lock and three stars. Lock and stars start hidden and are
// not returned, so later code has to find them by their names under the button.
Tile tile(engine::GameObject& parent, int level, Vec2 at, float width) {
  engine::Button& b = engine::addButton(parent, "Level" + std::to_string(level), "button_blue", at, {width, kTile.y});
  engine::Text& label = engine::addText(b.gameObject(), "Number", std::to_string(level), 48, {0, 10}, {width - 20, 70});
  label.outlineWidth = 3;
  label.outlineColor = engine::Color::rgb8(20, 50, 120, 220);
  label.bold = true;
  auto& lock = engine::addImage(b.gameObject(), "Lock", "icon_lock", {0, 10}, {72, 72});
  lock.raycastTarget = false;
  lock.gameObject().setActive(false);
  for (int i = 0; i < 3; ++i) {
    // Offsets -34, 0 and 34 with a size of 34 set the stars edge to edge, as Star1 to Star3.
    auto& star = engine::addImage(b.gameObject(), "Star" + std::to_string(i + 1), "star", {(i - 1) * 34.f, -40}, {34, 34});
    star.raycastTarget = false;
    star.gameObject().setActive(false);
  }
  return {&b, &label};
}

}  // namespace

void buildLevelList(PopupScene& s) {
  engine::Engine& e = s.engine();
  popupKit::Frame f = popupKit::popup(s.canvas, "LevelList", popupKit::LevelListOrder, {660, 860}, popupFlow::uiText(e, 59));
  auto& list = f.root->addComponent<LevelList>();
  popupKit::closeButton(f, [&list] { list.Close(); });
  // Centres the columns on the panel: -(4 - 1) * 148 / 2 = -222, so they stand at -222, -74, 74
  // and 222.
  const float left = -(kColumns - 1) * kPitch / 2;
  const float top = 250;
  engine::Button* first = nullptr;
  for (int level = 1; level <= kNumberedLevels; ++level) {
    const int i = level - 1;
    // Level 6 has i = 5, so column 1 and row 1: x = -74, y = 102.
    Tile t = tile(*f.panel, level, {left + (i % kColumns) * kPitch, top - (i / kColumns) * kPitch}, kTile.x);
    t.button->onClick.addListener([&list, level] { list.choose(level); });
    if (!first) first = t.button;
  }
  // The row after the numbered ones: 250 - 3 * 148 = -194. The whole-number division fits only
  // while kNumberedLevels is a multiple of kColumns; with 13 levels the last tile would share this
  // row.
  const float endlessY = top - (kNumberedLevels / kColumns) * kPitch;
  // Two tiles and the gap between them: 256 + 20 = 276.
  Tile endless = tile(*f.panel, kEndlessLevel, {0, endlessY}, kTile.x * 2 + kPitch - kTile.x);
  // Chooses kEndlessLevel whatever number the label shows, since LevelList gets the label to
  // change.
  endless.button->onClick.addListener([&list] { list.choose(kEndlessLevel); });
  list.endlessLabel = endless.label;
  // The popup's root must already carry a FocusGroup here, as the result is used without a check.
  f.root->getComponent<engine::FocusGroup>()->defaultButton = first;
  s.menus.LevelList = f.root;
}
