/*
 * Builds the reward popup's object tree and connects it to its RewardPopupWindow. The picture
 * names and hints are read from a table first, and a row's position in that table is the reward
 * id. Two boxes of the same size lie on top of each other, one for a picture with its hint and one
 * for a cash amount, and the window shows one of them at a time. The close button and the OK
 * button both end in CloseWindow.
 */
#include "flow/RewardPopupLayout.h"

#include <spdlog/spdlog.h>

#include "core/GameSettings.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "flow/MenuManager.h"
#include "flow/PopupFlow.h"
#include "flow/PopupKit.h"
#include "flow/PopupLayouts.h"
#include "flow/RewardPopupWindow.h"

namespace {

// Over the wheel and the timed bonus that open it, under the cash window its cash box opens.
constexpr int kOrder = popupKit::Purchased + 5;
constexpr const char* kTable = "Popups/rewardIcon";

// The pictures and the hints in the player's language; a bad row keeps its place (its id
// stays the same) with no picture, so it shows nothing.
void loadRewards(engine::Engine& e, RewardPopupWindow& popup) {
  // Without a usable table both lists stay empty, and showReward then refuses every id.
  auto doc = e.resources().loadTable(kTable);
  if (!doc || !doc->is_array()) {
    spdlog::error("DataError! Path: {}", kTable);
    return;
  }
  const std::string language = GameSettings::of(e).SystemLanguage();
  for (const auto& row : *doc) {
    // A row that is no object, an absent key and a value that is no string all give an empty
    // string, so one bad row does not stop the load.
    auto text = [&](const char* key) {
      auto it = row.is_object() ? row.find(key) : row.end();
      return row.is_object() && it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    popup.sprites.push_back(text("picture"));
    // The language name is itself the key of the hint. Both lists grow by one for each row, so the
    // same id indexes pictures and hints.
    popup.tips.push_back(text(language.c_str()));
  }
}

}  // namespace

void buildRewardPopup(PopupScene& s) {
  engine::Engine& e = s.engine();
  popupKit::Frame f = popupKit::popup(s.canvas, "RewardPopup", kOrder, {540, 600}, popupFlow::uiText(e, 11));
  auto& popup = f.root->addComponent<RewardPopupWindow>();
  // The listeners copy this pointer, so they do not depend on this function's locals after it
  // returns.
  RewardPopupWindow* w = &popup;
  RewardPopupWindow::Parts& p = popup.parts;
  loadRewards(e, popup);
  popupKit::closeButton(f, [w] { w->CloseWindow(); });

  auto& glow = engine::addImage(*f.panel, "Glow", "glow", {0, 70}, {380, 380}, engine::Color::rgb8(255, 210, 110, 200));
  glow.raycastTarget = false;

  engine::GameObject& basic = engine::createUiObject(*f.panel, "basicBox", {0, 0}, {540, 600});
  p.basicBox = &basic;
  p.icon = &engine::addImage(basic, "icon", "", {0, 70}, {360, 240});
  p.icon->raycastTarget = false;
  p.imgTips = &popupKit::text(basic, "imgTips", "", 34, {0, -110}, {480, 60});
  p.imgTips->bold = true;

  engine::GameObject& box = engine::createUiObject(*f.panel, "SpBox", {0, 0}, {540, 600});
  p.SpBox = &box;
  engine::addImage(box, "RedPack", "redpack_open", {0, 90}, {180, 234}).raycastTarget = false;
  p.sp1_text = &popupKit::text(box, "sp1_text", "", 56, {0, -110}, {420, 76}, popupKit::kGold);
  p.sp1_text->bold = true;
  p.sp1_text->outlineWidth = 3;
  p.sp1_text->outlineColor = engine::Color::rgb8(140, 20, 20, 230);
  // The cash box covers the same area as basicBox, so it starts hidden; showReward_Sp1 swaps the
  // two.
  box.setActive(false);

  engine::Button& ok = popupKit::button(*f.panel, "btnOk", "button_orange", {0, -215}, {320, 96}, popupFlow::uiText(e, 46));
  ok.onClick.addListener([w] { w->CloseWindow(); });
  f.root->getComponent<engine::FocusGroup>()->defaultButton = &ok;
  s.menus.RewardPopup = f.root;
}
