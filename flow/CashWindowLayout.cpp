// The cash window ("cashWindow") and its flying packet ("Prefabs/redPackAni").
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "flow/CashWindow.h"
#include "flow/FlyingRedPack.h"
#include "flow/MenuManager.h"
#include "flow/Popup.h"
#include "flow/PopupFlow.h"
#include "flow/PopupKit.h"
#include "flow/PopupLayouts.h"

using engine::Vec2;

namespace {

// Where the top bar's cash label sits, at the top of the screen.
constexpr Vec2 kTopBarCash{170, 585};

// A second call finds the template and returns. This has to run before the first collection,
// because CashWindow::flyPackets creates its packets by this name.
void registerPacket(engine::Engine& e) {
  if (e.hasTemplate("Prefabs/redPackAni")) return;
  e.registerTemplate("Prefabs/redPackAni", [](engine::GameObject& root) {
    auto& rect = root.addComponent<engine::RectTransform>();
    rect.sizeDelta = {72, 94};
    // flyPackets passes over a packet that lacks an Image or a FlyingRedPack, so the template
    // needs both.
    auto& picture = root.addComponent<engine::Image>("redpack");
    picture.raycastTarget = false;
    root.addComponent<FlyingRedPack>();
  });
}

}  // namespace

// Builds the popup and hands its pieces to CashWindow through Parts. Texts that depend on the
// payment or the player start empty and are filled by onEnable at each opening.
void buildCashWindow(PopupScene& s) {
  engine::Engine& e = s.engine();
  registerPacket(e);
  popupKit::Frame f = popupKit::popup(s.canvas, "cashWindow", popupKit::CashOrder, {600, 620});
  auto& window = f.root->addComponent<CashWindow>();
  CashWindow::Parts& p = window.parts;
  // This image is on the root, apart from the panel. CloseWindow hides the panel but only clears
  // this one's colour, so it keeps catching touches while the packets, also children of the root,
  // stay in view.
  p.background = f.root->getComponent<engine::Image>();
  p.tipsBg = f.panel;
  p.lbTitle = f.title;

  // Opaque: the level's own top band lies under it.
  auto& bar = engine::addImage(*f.root, "TopUser", "", {0, kTopBarCash.y}, {720, 110}, engine::Color::rgb8(24, 28, 58));
  // The bar hangs on the root and not on the panel, so it stays on screen while the packets fly up
  // to it.
  bar.raycastTarget = false;
  p.Topuser_Head = &engine::addImage(bar.gameObject(), "Topuser_Head", "icon_invite", {-290, 0}, {72, 72});
  p.Topuser_Head->raycastTarget = false;
  p.TopuserName = &popupKit::text(bar.gameObject(), "TopuserName", "", 28, {-150, 0}, {200, 60}, engine::Color::white());
  p.TopuserName->alignment = engine::TextAnchor::MiddleLeft;
  // The icon is centred at x 60 and spans 22 to 98; the amount beside it is centred at 190 and
  // spans 100 to 280, so the two don't overlap.
  engine::addImage(bar.gameObject(), "CashIcon", "cash", {kTopBarCash.x - 110, 0}, {76, 46}).raycastTarget = false;
  p.lbTopCashNum = &popupKit::text(bar.gameObject(), "lbTopCashNum", "", 34, {kTopBarCash.x + 20, 0}, {180, 60},
                                   popupKit::kGold);
  p.lbTopCashNum->bold = true;
  // CashWindow::epObj falls back on this place when the shared label gives no position.
  p.labelPlace = &p.lbTopCashNum->transform();

  engine::addImage(*f.panel, "RedPack", "redpack_open", {0, 150}, {120, 156}).raycastTarget = false;
  // Same spot as the open red packet above, so the packets seem to come out of it.
  p.redPackObj = &popupKit::marker(*f.panel, "redPackObj", {0, 150}).transform();
  p.lbRedPackNumTip = &popupKit::text(*f.panel, "lbRedPackNumTip", "", 28, {-130, 20}, {240, 44}, popupKit::kSoftInk);
  p.lbRedPackNum = &popupKit::text(*f.panel, "lbRedPackNum", "", 40, {-130, -30}, {240, 60}, engine::Color::rgb8(220, 50, 40));
  p.lbRedPackNum->bold = true;
  p.lbCashNumTips = &popupKit::text(*f.panel, "lbCashNumTips", "", 28, {130, 20}, {240, 44}, popupKit::kSoftInk);
  p.lbCashNum = &popupKit::text(*f.panel, "lbCashNum", "", 40, {130, -30}, {240, 60});
  p.lbCashNum->bold = true;
  // CashWindow::onEnable switches this line off at each opening.
  p.topTips = &popupKit::text(*f.panel, "topTips", popupFlow::uiText(e, 23), 26, {0, -95}, {500, 40}, popupKit::kSoftInk)
                   .gameObject();

  engine::Button& collect =
      popupKit::button(*f.panel, "Collect", "button_green", {0, -190}, {380, 104}, popupFlow::uiText(e, 14), "cash");
  // The captured reference is good for as long as the button can be tapped, since both hang on the
  // same root.
  collect.onClick.addListener([&window] { window.CloseWindow(); });
  f.root->getComponent<engine::FocusGroup>()->defaultButton = &collect;
  s.menus.CashWindow = f.root;
}
