// The timed bonus window ("ClickRewardWindow"): the uses left, the tap bar with its reward
// marks, and the big button that starts the game by video and then counts the taps.
#include "bridge/BannerWhileShown.h"
#include "bridge/HiddenInWhiteBag.h"
#include "core/FeatureWindowOpener.h"
#include "core/FeatureWindows.h"
#include "daily/DailyWindows.h"
#include "daily/TimedBonusWindow.h"
#include "economy/RewardWaits.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "flow/MenuManager.h"
#include "flow/PopupKit.h"
#include "flow/PopupLayouts.h"

using engine::Vec2;

namespace {

// Over the shops, under the cash window the bonus may open.
constexpr int kOrder = popupKit::CurrencyShop + 5;
constexpr Vec2 kBar{560, 40};
constexpr Vec2 kButton{280, 280};

void registerStrike(engine::Engine& e) {
  if (e.hasTemplate("Prefabs/ClickRewardStrike")) return;
  e.registerTemplate("Prefabs/ClickRewardStrike", [](engine::GameObject& root) {
    auto& rect = root.addComponent<engine::RectTransform>();
    rect.sizeDelta = {96, 96};
    root.addComponent<engine::Image>("bonus_strike").raycastTarget = false;
  });
}

engine::Image& picture(engine::GameObject& parent, std::string name, std::string pic, Vec2 at, Vec2 size) {
  engine::Image& img = engine::addImage(parent, std::move(name), std::move(pic), at, size);
  img.raycastTarget = false;
  return img;
}

}  // namespace

void buildTimedBonus(PopupScene& s) {
  engine::Engine& e = s.engine();
  registerStrike(e);
  popupKit::Frame f = popupKit::popup(s.canvas, "ClickRewardWindow", kOrder, {620, 700}, "福利");
  auto& window = f.root->addComponent<TimedBonusWindow>();
  TimedBonusWindow::Parts& p = window.parts;
  TimedBonusWindow* w = &window;
  popupKit::closeButton(f, [w] { w->CloseWindow(); });

  p.lbPlayTime = &popupKit::text(*f.panel, "lbPlayTime", "", 34, {0, 230}, {520, 50});

  // The tap bar; the marks above it show what each threshold pays.
  engine::Image& track = engine::addImage(*f.panel, "ProgressBg", "bar_bg", {0, 140}, kBar);
  track.type = engine::Image::Type::Sliced;
  track.raycastTarget = false;
  engine::Image& fill = engine::addImage(track.gameObject(), "Imgprogress", "bar_fill", {0, 0}, kBar);
  fill.type = engine::Image::Type::Filled;
  fill.fillMethod = engine::Image::FillMethod::Horizontal;
  fill.fillOrigin = engine::Image::Left;
  fill.raycastTarget = false;
  p.Imgprogress = &fill;
  engine::GameObject& marks = engine::createUiObject(*f.panel, "inputTips", {0, 140}, kBar);
  const char* rewards[] = {"heart", "heart", "cash"};
  for (std::size_t i = 0; i < TimedBonusWindow::fillAmountList.size(); ++i) {
    const float x = TimedBonusWindow::fillAmountList[i] * kBar.x - kBar.x / 2;
    engine::Image& mark = picture(marks, "Mark" + std::to_string(i), rewards[i], {x, 56}, i == 2 ? Vec2{80, 48} : Vec2{56, 56});
    popupKit::text(marks, "Taps" + std::to_string(i), std::to_string(TimedBonusWindow::inputRewardNumList[i]), 26,
                   {x, -46}, {80, 36}, popupKit::kSoftInk);
    // A build without the cash layer shows no cash reward.
    if (i == 2) mark.gameObject().addComponent<HiddenInWhiteBag>();
  }
  p.inputTips = &marks;

  engine::Image& face = engine::addImage(*f.panel, "btnInput", "bonus_tap", {0, -110}, kButton);
  auto& tap = face.gameObject().addComponent<engine::Button>();
  tap.targetGraphic = &face;
  tap.onClick.addListener([w] { w->inputOk(); });
  p.btnStartTips = &picture(face.gameObject(), "btnStartTips", "icon_video", {0, 0}, {110, 110}).gameObject();
  p.btnInputTips = &picture(face.gameObject(), "btnInputTips", "bonus_hand", {40, -50}, {120, 120}).gameObject();
  f.root->getComponent<engine::FocusGroup>()->defaultButton = &tap;
  p.lbHowTo = &popupKit::text(*f.panel, "lbHowTo", "", 24, {0, -300}, {580, 90}, popupKit::kSoftInk);

  // The countdown dims the panel and takes its touches; the hand points at the button.
  engine::Image& mask = engine::addImage(*f.panel, "maskBG", "", {0, 0}, {620, 700}, engine::Color::rgb8(20, 10, 30, 150));
  mask.raycastTarget = true;
  p.maskBG = &mask.gameObject();
  p.handTips = &picture(mask.gameObject(), "handTips", "bonus_hand", {90, -200}, {150, 150}).gameObject();
  engine::Text& digit = popupKit::text(*f.panel, "lbWaitTime", "3", 160, {0, -110}, {260, 200}, popupKit::kGold);
  digit.outlineWidth = 5;
  digit.outlineColor = engine::Color::rgb8(150, 40, 20, 230);
  digit.bold = true;
  p.lbWaitTime = &digit;
  p.WaitTimeStart = &picture(*f.panel, "WaitTimeStart", "bonus_strike", {0, -110}, {300, 300}).gameObject();

  f.root->addComponent<BannerWhileShown>();
  s.menus.TimedBonusWindow = f.root;
  // The waits run down from the level scene's start on, bar or not.
  RewardWaits::catchUp(e);
  s.canvas.addComponent<FeatureWindowOpener>(&FeatureWindows::timedBonus, *f.root);
}
