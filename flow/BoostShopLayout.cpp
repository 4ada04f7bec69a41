// The boost shop ("MenuBoostShop"): the boost a button had none of, applied after a video.
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "flow/BoostShop.h"
#include "flow/MenuManager.h"
#include "flow/Popup.h"
#include "flow/PopupFlow.h"
#include "flow/PopupKit.h"
#include "flow/PopupLayouts.h"

namespace {

// Over the level's other shops: it opens from the HUD while a level is played.
constexpr int kBoostShopOrder = popupKit::LifeShop + 5;

}  // namespace

void buildBoostShop(PopupScene& s) {
  engine::Engine& e = s.engine();
  // Laid out with the aim boost's texts, which have no place among the shop's numbered ones.
  popupKit::Frame f = popupKit::popup(s.canvas, "MenuBoostShop", kBoostShopOrder, {600, 660}, popupFlow::uiText(e, 70));
  Popup* handler = f.handler;
  popupKit::closeButton(f, [handler] { handler->CloseMenu(); });
  auto& shop = f.root->addComponent<BoostShop>();
  shop.icons = {"boost_moves", "boost_rainbow", "boost_aim"};
  shop.titlesPng = {"boost_show_moves", "boost_show_rainbow", "boost_show_aim"};
  shop.prices = {1, 1, 1};
  shop.lbTitle = f.title;

  auto& showcase = engine::addImage(*f.panel, "Title", "boost_show_aim", {0, 140}, {300, 200});
  showcase.raycastTarget = false;
  shop.title = &showcase;
  // Beside the showcase, clear of its right edge (the aim picture's wall runs there).
  auto& badge = engine::addImage(*f.panel, "Icon", "boost_aim", {215, 60}, {110, 110});
  badge.raycastTarget = false;
  shop.icon = &badge;
  shop.description = &popupKit::text(*f.panel, "Description", popupFlow::uiText(e, 71),
                                     30, {0, -60}, {520, 110});

  engine::Button& video = popupKit::button(*f.panel, "Video", "button_orange", {0, -210}, {420, 104}, "", "icon_video");
  shop.lbBtnTips = &popupKit::labelOf(video);
  BoostShop* owner = &shop;
  video.onClick.addListener([owner] { owner->BuyBoost(); });
  f.root->getComponent<engine::FocusGroup>()->defaultButton = &video;
  s.menus.MenuBoostShop = f.root;
}
