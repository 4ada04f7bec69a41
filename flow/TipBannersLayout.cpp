// The level-cleared and out-of-moves banners of "Canvas/TipsPanel".
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "flow/GameStateMachine.h"
#include "flow/PopupKit.h"
#include "flow/PopupLayouts.h"
#include "flow/TipsBanners.h"

namespace {

template <class Banner>
engine::GameObject& banner(engine::GameObject& panel, const char* name, const char* english, const char* portuguese) {
  // The English picture and the 600 by 170 size are starting values; LanguageBanner::start later
  // picks the sprite by language and, if the picture is in the cache, takes its native size.
  auto& picture = engine::addImage(panel, name, english, {0, 120}, {600, 170});
  picture.raycastTarget = false;
  auto& b = picture.gameObject().addComponent<Banner>();
  // LanguageBanner::start returns early without this pointer, so it is set here together with both
  // picture names.
  b.picture = &picture;
  b.englishPicture = english;
  b.portuguesePicture = portuguese;
  // The banner is handed out hidden; buildTipBanners puts its address into s.events.parts, through
  // which it can be shown.
  picture.gameObject().setActive(false);
  return picture.gameObject();
}

}  // namespace

void buildTipBanners(PopupScene& s) {
  engine::GameObject& panel = engine::createUiObject(s.canvas, "TipsPanel", {0, 0}, engine::Canvas::kReferenceSize);
  auto& sorting = panel.addComponent<engine::Canvas>();
  sorting.overrideSorting = true;
  sorting.sortingOrder = popupKit::TipBanners;
  s.events.parts.LevelCleared =
      &banner<LevelClearedTips>(panel, "LevelCleared", "tips_level_cleared_en", "tips_level_cleared_pt");
  s.events.parts.OutOfMoves = &banner<OutOfMovesTips>(panel, "OutOfMoves", "tips_out_of_moves_en", "tips_out_of_moves_pt");
}
