// The daily sign-in ("signinWindow"): the seven-day calendar over the continuous count.
#include <algorithm>

#include "daily/DailyLayouts.h"
#include "daily/SigninWindow.h"
#include "engine/GameObject.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "flow/Popup.h"
#include "flow/PopupKit.h"

namespace {

constexpr int kDays = 7;
constexpr engine::Vec2 kCell{132, 156};

// The badge grows from 0.2 to 1.2 by 0.35 s and settles at 1, while it swings from -25 through 10
// degrees to 0. The curves end on the rest pose at the clip's full 0.9 s, so a single play leaves
// the badge upright at normal size.
engine::AnimationClip badgeClip() {
  using C = engine::AnimationClip::Curve;
  engine::AnimationClip clip;
  clip.duration = 0.9f;
  clip.key(C::ScaleX, 0, 0.2f).key(C::ScaleX, 0.35f, 1.2f).key(C::ScaleX, 0.9f, 1.f);
  clip.key(C::ScaleY, 0, 0.2f).key(C::ScaleY, 0.35f, 1.2f).key(C::ScaleY, 0.9f, 1.f);
  clip.key(C::Rotation, 0, -25).key(C::Rotation, 0.5f, 10).key(C::Rotation, 0.9f, 0);
  return clip;
}

// Builds one calendar card and hands its changing pieces to the SigninDay on it. The day and
// reward texts start empty and both masks are left as created, because switchMask() sets them from
// the user record.
SigninDay& dayCell(engine::GameObject& panel, int day, engine::Vec2 at) {
  auto& card = engine::addImage(panel, "Day" + std::to_string(day), "daily_card", at, kCell);
  card.type = engine::Image::Type::Sliced;
  // The card and its pictures take no pointer input; claiming goes through the button below the
  // calendar.
  card.raycastTarget = false;
  auto& cell = card.gameObject().addComponent<SigninDay>();
  cell.day = day;
  SigninDay::Parts& p = cell.parts;
  // 14 units larger than the card in both directions, 146 by 170, so its edge shows around the
  // card.
  p.chooseMask = &engine::addImage(card.gameObject(), "chooseMask", "daily_choose", {0, 0}, kCell + engine::Vec2{14, 14}).gameObject();
  p.chooseMask->getComponent<engine::Image>()->type = engine::Image::Type::Sliced;
  p.chooseMask->getComponent<engine::Image>()->raycastTarget = false;
  p.lbDay = &popupKit::text(card.gameObject(), "lbDay", "", 26, {0, 56}, {124, 36}, engine::Color::white());
  p.lbDay->bold = true;
  engine::addImage(card.gameObject(), "Cash", "cash", {0, 4}, {70, 70}).raycastTarget = false;
  p.lbReward = &popupKit::text(card.gameObject(), "lbReward", "", 32, {0, -50}, {124, 40});
  p.lbReward->bold = true;
  p.GetMask = &engine::addImage(card.gameObject(), "GetMask", "daily_claimed", {18, -6}, {96, 96}).gameObject();
  p.GetMask->getComponent<engine::Image>()->raycastTarget = false;
  p.GetMask->transform().setLocalRotation(-15);
  return cell;
}

}  // namespace

SigninWindow& buildSigninWindow(PopupScene& s, const nlohmann::json& table) {
  popupKit::Frame f = popupKit::popup(s.canvas, "signinWindow", dailyui::kOrder, {640, 900});
  auto& window = f.root->addComponent<SigninWindow>();
  SigninWindow::Parts& p = window.parts;
  // Copied out of the frame because `f` ends with this function, while the close button's callback
  // lives on.
  Popup* handler = f.handler;
  popupKit::closeButton(f, [handler] { handler->CloseMenu(); });
  p.lbTitle = f.title;

  // The calendar picture that pops in once the window is up.
  engine::GameObject& badge = engine::createUiObject(*f.panel, "Badge", {-282, 452}, {10, 10});
  // One sorting step above the popup's own order, so that the badge draws over the panel.
  auto& sprite = badge.addComponent<engine::SpriteRenderer>("icon_signin", engine::Color::white(), "UI", dailyui::kOrder + 1);
  sprite.size = {96, 96};
  auto& skeleton = badge.addComponent<engine::SkeletonAnimation>();
  // Registered under the name that SigninWindow::update() plays; nothing starts it here.
  skeleton.addAnimation(SigninWindow::AnimationName, badgeClip());
  p.animation = &skeleton;

  p.lbMiniTitle1 = &popupKit::text(*f.panel, "lbMiniTitle1", "", 34, {0, 330}, {560, 48});
  p.lbMiniTitle1->bold = true;
  for (int day = 1; day <= kDays; ++day) {
    const bool top = day <= 4;
    // Four cells above three, both rows centred on x = 0: days 1 to 4 sit at -217.5, -72.5, 72.5
    // and 217.5, days 5 to 7 at -145, 0 and 145.
    const float x = top ? (static_cast<float>(day) - 2.5f) * 145.f : (static_cast<float>(day) - 6.f) * 145.f;
    p.signinItemList.push_back(&dayCell(*f.panel, day, {x, top ? 215.f : 45.f}));
  }
  // An entry that is not an integer, or is negative, becomes 0 instead of being skipped, so later
  // rewards keep their day: [5, "x", 8] gives 5, 0, 8.
  if (auto it = table.find("signinRewards"); it != table.end() && it->is_array())
    for (const auto& r : *it) p.signinRewardList.push_back(r.is_number_integer() ? std::max(r.get<int>(), 0) : 0);
  // Rewards and cells are matched by index, so the list is made as long as the calendar: missing
  // days get 0 and entries past the seventh are dropped.
  p.signinRewardList.resize(p.signinItemList.size(), 0);

  engine::Button& signin =
      popupKit::button(*f.panel, "btnSignin", "button_orange", {0, -100}, {440, 100}, "", "icon_video", 28);
  p.lbBtnTips1 = &popupKit::labelOf(signin);
  // The click only asks for the reward; the window checks the state and pays once the video has
  // succeeded.
  signin.onClick.addListener([&window] { window.getSigninReward(); });

  p.lbMiniTitle2 = &popupKit::text(*f.panel, "lbMiniTitle2", "", 34, {0, -195}, {560, 48});
  p.lbMiniTitle2->bold = true;
  p.lbMaxDay = &popupKit::text(*f.panel, "lbMaxDay", "", 26, {0, -245}, {580, 40}, popupKit::kSoftInk);
  p.lbContinueDay = &popupKit::text(*f.panel, "lbContinueDay", "", 30, {0, -290}, {580, 44});
  engine::Button& streak =
      popupKit::button(*f.panel, "btnContinue", "button_green", {0, -375}, {440, 100}, "", "icon_video", 28);
  p.lbBtnTips2 = &popupKit::labelOf(streak);
  streak.onClick.addListener([&window] { window.getContinueSigninReward(); });
  // Relies on popupKit::popup() having put a FocusGroup on the root, and makes the seven-day
  // button its default.
  f.root->getComponent<engine::FocusGroup>()->defaultButton = &signin;
  return window;
}
