// The offer to continue after the moves ran out ("PreFailedBanner"): extra moves for a video,
// or close to play the level again.
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "flow/HudReadout.h"
#include "flow/MenuManager.h"
#include "flow/Popup.h"
#include "flow/PopupKit.h"
#include "flow/PopupLayouts.h"
#include "flow/SmallPopups.h"

// Builds the popup and connects its labels to PreFailedBanner, while both buttons go to the shared
// Popup handler: the cross to CloseMenu, the video button to Play. The title, the tips and the
// button's label start empty here.
void buildContinueOffer(PopupScene& s) {
  popupKit::Frame f = popupKit::popup(s.canvas, "PreFailedBanner", popupKit::ContinueOffer, {620, 640});
  auto& offer = f.root->addComponent<PreFailedBanner>();
  offer.Title = f.title;
  Popup* handler = f.handler;
  popupKit::closeButton(f, [handler] { handler->CloseMenu(); });

  auto& badge = engine::addImage(*f.panel, "MovesBadge", "circle", {0, 120}, {190, 190}, engine::Color::rgb8(80, 170, 250));
  badge.raycastTarget = false;
  engine::addImage(badge.gameObject(), "Ring", "ring", {0, 0}, {190, 190}, engine::Color::rgb8(255, 255, 255, 200))
      .raycastTarget = false;
  // Nothing here writes the number; that is left to the HudReadout put on the same object. As a
  // child of the badge it moves along with it.
  engine::Text& moves = popupKit::text(badge.gameObject(), "FailedExtraMoves", "", 76, {0, 4}, {180, 110},
                                       engine::Color::white());
  moves.outlineWidth = 3;
  moves.outlineColor = engine::Color::rgb8(20, 60, 140, 220);
  moves.bold = true;
  moves.gameObject().addComponent<HudReadout>();

  offer.tips = &popupKit::text(*f.panel, "tips", "", 30, {0, -60}, {520, 110});
  engine::Button& play = popupKit::button(*f.panel, "Play", "button_orange", {0, -200}, {380, 104}, "", "icon_video");
  offer.btnTips = &popupKit::labelOf(play);
  play.onClick.addListener([handler] { handler->Play(); });
  // The keys start on the video button, not on the cross, so a confirm key takes the offer.
  f.root->getComponent<engine::FocusGroup>()->defaultButton = &play;
  s.menus.PreFailedBanner = f.root;
}
