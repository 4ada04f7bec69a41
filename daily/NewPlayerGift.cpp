/*
 * Drives a window of missions by day, with a strip of day tabs, one list of rows and a progress
 * bar. start() picks the opening day and wires the tabs. Tab clicks and left/right steps are first
 * checked against the current mission day, then go through select(), which keeps the tab marks,
 * strip and rows in step with `day`. The bar follows the game data on update(), whichever day is
 * selected.
 */
#include "daily/NewPlayerGift.h"

#include <algorithm>
#include <string>

#include "core/Analytics.h"
#include "core/FeatureWindows.h"
#include "core/ktGameCommonData.h"
#include "daily/DailyKit.h"
#include "economy/ktGameData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

constexpr float kTabStep = -133.f;
constexpr int kStripStopsAt = 2;  // from the fourth tab on the strip stays put
constexpr int kLastDay = 6;

}  // namespace

void btnDay::init(int day, CallBack<int> callback) {
  dayID = day;
  callback_ = std::move(callback);
}

void btnDay::setButtton(int selected) {
  if (chooseImg) chooseImg->setActive(selected == dayID);
}

void btnDay::doCB() {
  if (callback_) callback_(dayID);
}

// Two straight pieces: 0 to 0.38 up to pass1, then on to 0.94 at pass2. With pass1 = 100 and pass2
// = 300, 50 points give 0.19 and 200 give 0.66. pass1 is a divisor and must be above zero.
float NewPlayerGift::progressFill(int s, int pass1, int pass2) {
  const float v = static_cast<float>(s);
  if (s <= pass1) return v / static_cast<float>(pass1) * 0.38f;
  if (s < pass2) return (v - static_cast<float>(pass1)) / static_cast<float>(pass2 - pass1) * 0.56f + 0.38f;
  return v / static_cast<float>(pass2) * 0.94f;
}

void NewPlayerGift::start() {
  ktGameData& data = ktGameData::of(engine());
  const int last = static_cast<int>(parts.btnDayList.size()) - 1;
  // With seven tabs, mission day 9 opens tab 6. The inner max keeps the upper bound at 0 for an
  // empty tab list, since std::clamp needs low <= high.
  day = std::clamp(data.hasUserData() ? data.getMissonDay() : 0, 0, std::max(last, 0));
  for (std::size_t i = 0; i < parts.btnDayList.size(); ++i) {
    if (btnDay* tab = parts.btnDayList[i]) {
      // The tab keeps this callback, so it holds the window weakly and a click after the window is
      // gone does nothing.
      tab->init(static_cast<int>(i), [self = engine::WeakRef<NewPlayerGift>(this)](int id) {
        if (NewPlayerGift* gift = self.get()) gift->switchDayMissonData(id);
      });
      tab->setButtton(day);
    }
  }
  resetDayLinePos(day);
  started_ = true;
  switchDay_misson();
}

void NewPlayerGift::onEnable() {
  // Before start() has run, `day` is not chosen yet; later enables rebuild the rows for the day
  // still selected.
  if (started_) switchDay_misson();
}

void NewPlayerGift::update() { SetMissonProgress(); }

void NewPlayerGift::switchDayMissonData(int dayID) {
  engine::Engine& e = engine();
  if (dayID > ktGameData::of(e).getMissonDay()) {
    daily::tip(e, "活动未开始");
    return;
  }
  select(dayID);
}

void NewPlayerGift::switchDayMissonData_LR(bool isLeft) {
  const int next = isLeft ? std::max(day - 1, 0) : std::min(day + 1, kLastDay);
  // A step to a day not yet reached is ignored without the tip a tab click gives.
  if (next > ktGameData::of(engine()).getMissonDay()) return;
  select(next);
}

void NewPlayerGift::select(int dayID) {
  day = dayID;
  for (btnDay* tab : parts.btnDayList)
    if (tab) tab->setButtton(day);
  resetDayLinePos(day);
  switchDay_misson();
}

void NewPlayerGift::GotoTixian() {
  engine::Engine& e = engine();
  Analytics::of(e).send("haoli_tixian_click", "1");
  FeatureWindows::open(FeatureWindows::of(e).wallet);
}

void NewPlayerGift::resetDayLinePos(int dayID) {
  if (!parts.dayLine) return;
  const engine::Vec2 at = parts.dayLine->anchoredPosition();
  // Day 1 moves the strip to -133, and days 2 to 6 all to -266. With five tabs in view, day 4
  // leaves tabs 2 to 6 active.
  const int first = std::clamp(dayID, 0, kStripStopsAt);
  parts.dayLine->setAnchoredPosition({static_cast<float>(first) * kTabStep, at.y});
  if (parts.tabsInView <= 0) return;
  for (std::size_t i = 0; i < parts.btnDayList.size(); ++i) {
    const int index = static_cast<int>(i);
    if (btnDay* tab = parts.btnDayList[i]) tab->gameObject().setActive(index >= first && index < first + parts.tabsInView);
  }
}

void NewPlayerGift::switchDay_misson() {
  if (!parts.MissonView_Contect) return;
  std::size_t shown = 0;
  for (const missonData& m : Kt_JsonData::of(engine()).GetMissonDataList()) {
    // The mission table counts days from 1, `day` from 0.
    if (m.day != day + 1) continue;
    // Rows are reused and added only when a day needs more than exist: after a day of five
    // missions, a day of three keeps five rows and hides two.
    if (shown == rows_.size()) {
      UIMissonItem* row = parts.newRow ? parts.newRow(*parts.MissonView_Contect, shown) : nullptr;
      if (!row) break;
      row->parts.gift = this;
      rows_.push_back(row);
    }
    UIMissonItem* row = rows_[shown++];
    row->gameObject().setActive(true);
    row->InitMissonItem(day, m);
  }
  for (std::size_t i = shown; i < rows_.size(); ++i) rows_[i]->gameObject().setActive(false);
}

void NewPlayerGift::SetMissonProgress() {
  engine::Engine& e = engine();
  ktGameData& data = ktGameData::of(e);
  if (!data.hasUserData()) return;
  const int s = data.getMissonSpeed();
  if (parts.lbProgress) parts.lbProgress->text = "提现进度：" + std::to_string(s);
  const ktGameCommonData& common = ktGameCommonData::of(e);
  if (parts.missonProgress)
    parts.missonProgress->setFillAmount(progressFill(s, common.missonProgress_Pass1, common.missonProgress_Pass2));
}

void NewPlayerGift::close() { daily::closePopup(gameObject()); }
