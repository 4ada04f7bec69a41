// The banners that open a level (the pre-play banner, and the tip banner of the first level),
// the tips of new kinds and the banner between a won level and its win popup.
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "flow/GameStateMachine.h"
#include "flow/KindTips.h"
#include "flow/MenuManager.h"
#include "flow/PopupKit.h"
#include "flow/PopupLayouts.h"
#include "flow/PrePlayBanners.h"
#include "flow/TipsBanners.h"

using engine::Vec2;

namespace {

constexpr Vec2 kStripSize{780, 220};
constexpr float kTipHoldSeconds = 2.6f;
constexpr Vec2 kKindStripSize{680, 170};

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

// The tips of kinds a level shows for the first time: a strip low over the field, its picture at
// the left, over the play and under the popups, outside the touches.
void buildKindTips(PopupScene& s) {
  engine::GameObject& root = engine::createUiObject(s.canvas, "KindTips", {0, 0}, engine::Canvas::kReferenceSize);
  auto& sorting = root.addComponent<engine::Canvas>();
  sorting.overrideSorting = true;
  sorting.sortingOrder = popupKit::PlayBanners;
  auto& band = engine::addImage(root, "Strip", "panel_dark", {0, -300}, kKindStripSize);
  band.type = engine::Image::Type::Sliced;
  band.raycastTarget = false;
  auto& tips = root.addComponent<KindTips>();
  tips.strip = &band.transform();
  tips.picture = &engine::addImage(band.gameObject(), "Picture", "", {-kKindStripSize.x / 2 + 80, 0}, {110, 110});
  tips.picture->raycastTarget = false;
  tips.label = &engine::addText(band.gameObject(), "Text", "", 28, {70, 0}, {kKindStripSize.x - 190, kKindStripSize.y - 24},
                                engine::Color::white(), engine::TextAnchor::MiddleLeft);
  tips.label->outlineWidth = 2;
}

}  // namespace

void buildPlayBanners(PopupScene& s) {
  auto& level = strip<PreTutorial>(s.canvas, "PrePlayBanner");
  level.Title = &label(*level.strip, "Title", 64, 34, 90, popupKit::kGold);
  level.Title->bold = true;
  level.Goal = &label(*level.strip, "Goal", 38, -56, 56, engine::Color::white());
  s.menus.PrePlayBanner = &level.gameObject();

  auto& tip = strip<PreTutorial>(s.canvas, "PreTutorial");
  tip.holdSeconds = kTipHoldSeconds;
  tip.Tips = &label(*tip.strip, "Tips", 32, 28, 130, engine::Color::white());
  tip.Goal = &label(*tip.strip, "Goal", 34, -72, 50, popupKit::kGold);
  tip.Goal->bold = true;
  s.events.parts.PreTutorial = &tip.gameObject();

  buildKindTips(s);

  auto& won = strip<PreWinBanner>(s.canvas, "PreWinBanner");
  auto& picture = engine::addImage(won.strip->gameObject(), "Picture", "tips_level_cleared_en", {0, 0}, {600, 170});
  picture.raycastTarget = false;
  auto& language = picture.gameObject().addComponent<LevelClearedTips>();
  language.picture = &picture;
  language.englishPicture = "tips_level_cleared_en";
  language.portuguesePicture = "tips_level_cleared_pt";
  s.menus.PreWinBanner = &won.gameObject();
}
