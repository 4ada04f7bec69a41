// The banners that open a level (the pre-play banner, and the tip banner of the first level)
// and the one between a won level and its win popup.
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "flow/GameStateMachine.h"
#include "flow/MenuManager.h"
#include "flow/PopupKit.h"
#include "flow/PopupLayouts.h"
#include "flow/PrePlayBanners.h"
#include "flow/TipsBanners.h"

using engine::Vec2;

namespace {

constexpr Vec2 kStripSize{780, 220};
constexpr float kTipHoldSeconds = 2.6f;

// A full-width dark strip over the field, outside the touches.
template <class Banner>
Banner& strip(engine::GameObject& canvas, const char* name) {
  engine::GameObject& root = engine::createUiObject(canvas, name, {0, 0}, engine::Canvas::kReferenceSize);
  auto& sorting = root.addComponent<engine::Canvas>();
  sorting.overrideSorting = true;
  sorting.sortingOrder = popupKit::PlayBanners;
  auto& band = engine::addImage(root, "Strip", "panel_dark", {0, 80}, kStripSize);
  band.type = engine::Image::Type::Sliced;
  band.raycastTarget = false;
  auto& b = root.addComponent<Banner>();
  b.strip = &band.transform();
  root.setActive(false);
  return b;
}

engine::Text& label(engine::Transform& band, const char* name, int size, float y, float height, engine::Color c) {
  engine::Text& t = engine::addText(band.gameObject(), name, "", size, {0, y}, {kStripSize.x - 100, height}, c);
  t.outlineWidth = 2;
  return t;
}

}  // namespace

void buildPlayBanners(PopupScene& s) {
  auto& level = strip<PreTutorial>(s.canvas, "PrePlayBanner");
  level.Title = &label(*level.strip, "Title", 64, 0, 100, popupKit::kGold);
  level.Title->bold = true;
  s.menus.PrePlayBanner = &level.gameObject();

  auto& tip = strip<PreTutorial>(s.canvas, "PreTutorial");
  tip.holdSeconds = kTipHoldSeconds;
  tip.Tips = &label(*tip.strip, "Tips", 34, 0, 180, engine::Color::white());
  s.events.parts.PreTutorial = &tip.gameObject();

  auto& won = strip<PreWinBanner>(s.canvas, "PreWinBanner");
  auto& picture = engine::addImage(won.strip->gameObject(), "Picture", "tips_level_cleared_en", {0, 0}, {600, 170});
  picture.raycastTarget = false;
  auto& language = picture.gameObject().addComponent<LevelClearedTips>();
  language.picture = &picture;
  language.englishPicture = "tips_level_cleared_en";
  language.portuguesePicture = "tips_level_cleared_pt";
  s.menus.PreWinBanner = &won.gameObject();
}
