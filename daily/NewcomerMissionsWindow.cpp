/*
 * Shows the newcomer missions of one selected day and the progress towards cash-out. The mission
 * day and points come from newcomerMissions, the missions from DailyTables and the bar's
 * thresholds from GameSettings. Once start() has set up the tabs, a change of day passes a check
 * against the mission day and ends in select(), which updates marks, strip and rows together. Rows
 * get a pointer back to this window and are kept for reuse.
 */
#include "daily/NewcomerMissions.h"
#include "daily/NewcomerMissionsWindow.h"

#include <algorithm>
#include <string>

#include "core/Analytics.h"
#include "core/FeatureWindows.h"
#include "core/GameSettings.h"
#include "core/Names.h"
#include "core/Texts.h"
#include "daily/DailyKit.h"
#include "economy/Player.h"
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

void MissionDayTab::init(int day, CallBack<int> callback) {
  dayID = day;
  callback_ = std::move(callback);
}

void MissionDayTab::setButtton(int selected) {
  if (chooseImg) chooseImg->setActive(selected == dayID);
}

void MissionDayTab::doCB() {
  if (callback_) callback_(dayID);
}

// The first tier's stretch takes 0.38 of the bar and the second 0.56 more. With thresholds 200 and
// 600, 100 points give 0.19, 400 give 0.66 and 600 give 0.94. pass1 must be above zero, as it
// divides.
float NewcomerMissionsWindow::progressFill(int s, int pass1, int pass2) {
  const float v = static_cast<float>(s);
  if (s <= pass1) return v / static_cast<float>(pass1) * 0.38f;
  if (s < pass2) return (v - static_cast<float>(pass1)) / static_cast<float>(pass2 - pass1) * 0.56f + 0.38f;
  // Meets the middle piece at 0.94 without a jump, then grows in proportion to s: with pass2 =
  // 600, 630 points give 0.987.
  return v / static_cast<float>(pass2) * 0.94f;
}

void NewcomerMissionsWindow::start() {
  Player& data = Player::of(engine());
  const int last = static_cast<int>(parts.btnDayList.size()) - 1;
  // The mission day can run past the last tab, so it is limited to the list; without user data the
  // window opens on day 0. The inner max keeps the clamp bounds in order when there are no tabs.
  day = std::clamp(data.hasUserData() ? newcomerMissions::day(engine()) : 0, 0, std::max(last, 0));
  for (std::size_t i = 0; i < parts.btnDayList.size(); ++i) {
    if (MissionDayTab* tab = parts.btnDayList[i]) {
      tab->init(static_cast<int>(i), [self = engine::WeakRef<NewcomerMissionsWindow>(this)](int id) {
        if (NewcomerMissionsWindow* gift = self.get()) gift->switchDayMissionData(id);
      });
      tab->setButtton(day);
    }
  }
  resetDayLinePos(day);
  started_ = true;
  switchDay_mission();
}

void NewcomerMissionsWindow::onEnable() {
  // Skips an enable that comes before start(), when the day is not settled; start() fills the rows
  // itself.
  if (started_) switchDay_mission();
}

void NewcomerMissionsWindow::update() { SetMissionProgress(); }

void NewcomerMissionsWindow::switchDayMissionData(int dayID) {
  engine::Engine& e = engine();
  // Tab ids and the mission day both count from 0: on mission day 2, tabs 0 to 2 open and tab 3
  // only shows the tip.
  if (dayID > newcomerMissions::day(e)) {
    daily::tip(e, "活动未开始");
    return;
  }
  select(dayID);
}

void NewcomerMissionsWindow::switchDayMissionData_LR(bool isLeft) {
  // At either end `next` equals the current day, so the step just redraws it.
  const int next = isLeft ? std::max(day - 1, 0) : std::min(day + 1, kLastDay);
  if (next > newcomerMissions::day(engine())) return;
  select(next);
}

void NewcomerMissionsWindow::select(int dayID) {
  day = dayID;
  for (MissionDayTab* tab : parts.btnDayList)
    if (tab) tab->setButtton(day);
  resetDayLinePos(day);
  switchDay_mission();
}

void NewcomerMissionsWindow::GotoCashOut() {
  engine::Engine& e = engine();
  Analytics::of(e).send(names::analytics::daily::kMissionsCashOutClick, "1");
  FeatureWindows::open(FeatureWindows::of(e).wallet);
}

void NewcomerMissionsWindow::resetDayLinePos(int dayID) {
  if (!parts.dayLine) return;
  const engine::Vec2 at = parts.dayLine->anchoredPosition();
  // The leftmost tab in view follows the day up to 2. With tabsInView = 5, day 1 puts the strip at
  // -133 and shows tabs 1 to 5.
  const int first = std::clamp(dayID, 0, kStripStopsAt);
  parts.dayLine->setAnchoredPosition({static_cast<float>(first) * kTabStep, at.y});
  if (parts.tabsInView <= 0) return;
  for (std::size_t i = 0; i < parts.btnDayList.size(); ++i) {
    const int index = static_cast<int>(i);
    if (MissionDayTab* tab = parts.btnDayList[i]) tab->gameObject().setActive(index >= first && index < first + parts.tabsInView);
  }
}

void NewcomerMissionsWindow::switchDay_mission() {
  if (!parts.MissionView_Contect) return;
  std::size_t shown = 0;
  for (const Mission& m : DailyTables::of(engine()).GetMissionDataList()) {
    if (m.day != day + 1) continue;
    if (shown == rows_.size()) {
      MissionRow* row = parts.newRow ? parts.newRow(*parts.MissionView_Contect, shown) : nullptr;
      // Without a new row the list ends here, and the missions already placed stay visible.
      if (!row) break;
      row->parts.gift = this;
      rows_.push_back(row);
    }
    MissionRow* row = rows_[shown++];
    row->gameObject().setActive(true);
    row->InitMissionItem(day, m);
  }
  // Hides rows left from a day with more missions, which would otherwise still show that day's
  // content.
  for (std::size_t i = shown; i < rows_.size(); ++i) rows_[i]->gameObject().setActive(false);
}

void NewcomerMissionsWindow::SetMissionProgress() {
  engine::Engine& e = engine();
  Player& data = Player::of(e);
  if (!data.hasUserData()) return;
  const int s = newcomerMissions::progress(e);
  if (parts.lbProgress) parts.lbProgress->text = Texts::of(e).format("提现进度：{}", s);
  const GameSettings& common = GameSettings::of(e);
  if (parts.missionProgress)
    parts.missionProgress->setFillAmount(progressFill(s, common.missionProgress_Pass1, common.missionProgress_Pass2));
}

void NewcomerMissionsWindow::close() { daily::closePopup(gameObject()); }
