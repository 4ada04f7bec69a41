// The newcomer gift ("NewPlayerGift"): the cash-out progress, a tab per mission day, the rows
// of the selected day.
#include <string>

#include "core/Texts.h"
#include "daily/DailyLayouts.h"
#include "daily/NewcomerMissionsWindow.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "flow/Popup.h"
#include "flow/PopupKit.h"

namespace {

constexpr int kDays = 7;
constexpr float kTabPitch = 133.f;  // the strip moves by one tab per selected day
constexpr int kTabsInView = 5;
// Rows are 128 high, which leaves a gap of 10 between them.
constexpr float kRowPitch = 138.f;
constexpr engine::Vec2 kRow{600, 128};
constexpr engine::Vec2 kAction{132, 66};

// Every action button gets the same place and size, because InitMissionItem shows at most one of a
// row's six at a time.
engine::GameObject& actionButton(engine::GameObject& row, const char* name, const char* picture, const char* label,
                                 const char* icon, std::function<void()> onClick) {
  engine::Button& b = popupKit::button(row, name, picture, {218, -6}, kAction, label, icon, 24);
  b.onClick.addListener(std::move(onClick));
  return b.gameObject();
}

MissionRow* missionRow(engine::GameObject& list, std::size_t index) {
  // Rows stack downward from the top of the list: index 0 sits at 0, index 2 at -276.
  auto& card = engine::addImage(list, "MissonItem" + std::to_string(index), "daily_row",
                                {0, -static_cast<float>(index) * kRowPitch}, kRow);
  card.type = engine::Image::Type::Sliced;
  card.raycastTarget = false;
  engine::GameObject& row = card.gameObject();
  // The button listeners below capture this component by reference. That holds because the buttons
  // are children of the row that carries it.
  auto& item = row.addComponent<MissionRow>();
  MissionRow::Parts& p = item.parts;
  p.icon = &engine::addImage(row, "icon", "", {-240, 0}, {96, 96});
  p.icon->raycastTarget = false;
  // Texts, icon and bar start empty; InitMissionItem fills them once the row is given a mission.
  p.lbTips = &popupKit::text(row, "lbTips", "", 23, {-18, 34}, {336, 40});
  p.lbTips->alignment = engine::TextAnchor::MiddleLeft;
  p.lbprogress = &popupKit::text(row, "lbprogress", "", 22, {-18, 2}, {336, 30}, engine::Color::rgb8(220, 70, 50));
  p.lbprogress->alignment = engine::TextAnchor::MiddleLeft;
  p.sbrPro = &dailyui::bar(row, "sbrPro", {-70, -36}, {230, 26});
  p.lbSbr = &popupKit::text(row, "lbSbr", "", 20, {100, -36}, {80, 30}, popupKit::kSoftInk);
  p.btnVideo = &actionButton(row, "btnVideo", "button_orange", "Watch", "", [&item] { item.toVideo(); });
  p.btnFinish = &actionButton(row, "btnFinish", "button_orange", "Go", "", [&item] { item.toFisish(); });
  p.btnPass = &actionButton(row, "btnPass", "button_blue", "Play", "", [&item] { item.toPass(); });
  p.btnShare = &actionButton(row, "btnShare", "button_blue", "Share", "icon_share", [&item] { item.toShare(); });
  p.btnGetMission = &actionButton(row, "btnGetMisson", "button_green", "Claim", "", [&item] { item.toReceive(); });
  p.btnStop = &actionButton(row, "btnStop", "button_grey", "Claimed", "", [&item] { item.isComplete(); });
  return &item;
}

}  // namespace

// Builds the window's fixed parts and hands them over through its Parts; the mission rows are not
// created here. The listeners capture the window component by reference, which works because it
// sits on the root above their buttons.
NewcomerMissionsWindow& buildNewPlayerGift(PopupScene& s) {
  popupKit::Frame f = popupKit::popup(s.canvas, "NewPlayerGift", dailyui::kOrder, {680, 1040}, "新人豪礼");
  auto& gift = f.root->addComponent<NewcomerMissionsWindow>();
  NewcomerMissionsWindow::Parts& p = gift.parts;
  p.btnClose = &popupKit::closeButton(f, [&gift] { gift.close(); }).gameObject();

  p.lbProgress = &popupKit::text(*f.panel, "lbProgress", "", 30, {-60, 420}, {420, 44});
  p.lbProgress->bold = true;
  p.missionProgress = &dailyui::bar(*f.panel, "missonProgress", {-60, 375}, {440, 34});
  engine::Button& cashOut =
      popupKit::button(*f.panel, "btnTixian", "button_yellow", {235, 395}, {170, 80}, "Cash out", "", 26);
  cashOut.onClick.addListener([&gift] { gift.GotoCashOut(); });

  // Five tabs show at a time; the strip slides as later days are chosen.
  engine::GameObject& view = engine::createUiObject(*f.panel, "DayView", {-kTabPitch * kTabsInView / 2, 290}, {10, 80});
  // The strip is as wide as all seven tabs, 7 * 133 = 931, while the view begins at -332.5, half
  // of the five visible tabs left of the centre.
  engine::GameObject& strip = engine::createUiObject(view, "dayLine", {0, 0}, {kTabPitch * kDays, 80});
  // With the pivot on the left edge, the anchored x is where the first tab begins, so sliding by
  // one tab is a plain shift of 133. The position is set after the pivot so that it refers to that
  // edge.
  strip.getComponent<engine::RectTransform>()->pivot = {0, 0.5f};
  strip.getComponent<engine::RectTransform>()->setAnchoredPosition({0, 0});
  p.dayLine = strip.getComponent<engine::RectTransform>();
  p.tabsInView = kTabsInView;
  for (int i = 0; i < kDays; ++i) {
    // Tab centres are measured from the middle of the strip: the first is at 133 * (0.5 - 3.5) =
    // -399, the fourth at 0, the last at 399.
    engine::Button& tab = popupKit::button(strip, "btnDay" + std::to_string(i), "daily_tab",
                                           {kTabPitch * (static_cast<float>(i) + 0.5f - kDays / 2.f), 0}, {124, 72},
                                           Texts::of(strip.engine()).format("Day {}", i + 1), "", 26);
    tab.gameObject().getComponent<engine::Image>()->type = engine::Image::Type::Sliced;
    auto& day = tab.gameObject().addComponent<MissionDayTab>();
    auto& mark = engine::addImage(tab.gameObject(), "chooseImg", "daily_tab_on", {0, 0}, {124, 72});
    mark.type = engine::Image::Type::Sliced;
    mark.raycastTarget = false;
    // Moved to the front of the tab's children so that the label comes after the highlight and is
    // not covered by it.
    mark.transform().setSiblingIndex(0);
    engine::addImage(mark.gameObject(), "Strip", "daily_strip", {0, -44}, {110, 14}).raycastTarget = false;
    day.chooseImg = &mark.gameObject();
    tab.onClick.addListener([&day] { day.doCB(); });
    // Added in day order, so entry 0 is the tab labelled Day 1.
    p.btnDayList.push_back(&day);
  }

  // The container is only an origin for the rows: its height of 10 does not bound them, as they
  // are placed downward from it by index.
  p.MissionView_Contect = &engine::createUiObject(*f.panel, "MissonView_Contect", {0, 160}, {kRow.x, 10});
  // The window receives the row builder itself, so it can create as many rows as the selected day
  // needs.
  p.newRow = missionRow;
  // Relies on the popup's root already carrying a FocusGroup, and makes the cash-out button its
  // default.
  f.root->getComponent<engine::FocusGroup>()->defaultButton = &cashOut;
  return gift;
}
