// The rows of the newcomer missions: their counts, their buttons and what each button does.
#include <fmt/format.h>

#include <string>

#include "core/Analytics.h"
#include "core/FeatureWindows.h"
#include "core/GameSettings.h"
#include "core/Names.h"
#include "core/Texts.h"
#include "daily/DailyKit.h"
#include "daily/NewcomerMissions.h"
#include "daily/NewcomerMissionsWindow.h"
#include "economy/DailyAllowance.h"
#include "economy/MissionActivity.h"
#include "economy/Player.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/Level.h"
#include "flow/RedPackQueue.h"

namespace {

namespace label = names::analytics::video::label;

// The button and icon of each mission type.
struct TypeLook {
  const char* type;
  // A pointer to a member of Parts, so one shared table can pick the matching button in whichever
  // row asks.
  engine::GameObject* MissionRow::Parts::*button;
  const char* icon;
};
const TypeLook kLooks[] = {
    {"tongguan", &MissionRow::Parts::btnPass, "png/missonItem/misson_tips2"},
    {"xingxing", &MissionRow::Parts::btnPass, "png/missonItem/misson_tips1"},
    {"tiaozhan", &MissionRow::Parts::btnPass, "png/missonItem/misson_tips1"},
    {"shipin", &MissionRow::Parts::btnVideo, "png/missonItem/misson_tips4"},
    {"zuanpan", &MissionRow::Parts::btnFinish, "png/missonItem/misson_tips5"},
    {"fuli", &MissionRow::Parts::btnFinish, "png/missonItem/misson_tips6"},
    {"linghongbao", &MissionRow::Parts::btnFinish, "png/missonItem/misson_tips7"},
};

// Null for a type not in the table; callers then show no action button and count 0.
const TypeLook* lookOf(const std::string& type) {
  for (const TypeLook& l : kLooks)
    if (type == l.type) return &l;
  return nullptr;
}

int stars(const engine::Prefs& prefs, int level) {
  return prefs.getInt(fmt::format(names::prefs::kLevelStarsFormat, level));
}

void show(engine::GameObject* o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

int MissionRow::missionCount(engine::Engine& engine, const Mission& data) {
  const engine::Prefs& prefs = engine.prefs();
  if (data.type == "tongguan") {
    const int numbered = Player::of(engine).numberedLevels();
    int open = 0;
    while (open < numbered && Level::isUnlocked(engine, open + 1)) ++open;
    // The highest open level counts only once it has stars: with levels 1 to 5 open and none
    // earned on 5 the count is 4, otherwise 5.
    return open > 0 && stars(prefs, open) <= 0 ? open - 1 : open;
  }
  if (data.type == "xingxing") {
    int sum = 0;
    // Sums over all numbered levels, so stars earned before the mission's day count too.
    for (int level = 1, numbered = Player::of(engine).numberedLevels(); level <= numbered; ++level) sum += stars(prefs, level);
    return sum;
  }
  // The remaining known types are counted per mission day; the table's days start at 1 and the
  // counters at 0, so day 3 reads index 2.
  if (lookOf(data.type)) return MissionActivity::of(engine).GetDay_MissionData(data.day - 1, data.type);
  return 0;
}

void MissionRow::InitMissionItem(int day, const Mission& data) {
  day_ = day;
  // The row keeps its own copy of the mission, which the button handlers read later.
  itemData = data;
  // With a pattern, the text tables are asked for the wording first and the target is filled in
  // afterwards, since the lookup needs the mark still in place. Without one, the ready-made detail
  // is shown.
  if (parts.lbTips)
    parts.lbTips->text =
        data.detailPattern.empty() ? data.detail : missionDetail(Texts::of(engine()).counted(data.detailPattern, data.num), data.num);
  if (parts.lbprogress) parts.lbprogress->text = Texts::of(engine()).format("提现进度+{}", data.activty);
  // All six buttons are hidden first, so a row filled again does not keep a button of its previous
  // mission.
  for (engine::GameObject* b : {parts.btnVideo, parts.btnFinish, parts.btnPass, parts.btnShare, parts.btnGetMission, parts.btnStop})
    show(b, false);
  const TypeLook* look = lookOf(data.type);
  const int count = look ? missionCount(engine(), data) : 0;
  engine::GameObject* action = look ? parts.*(look->button) : nullptr;
  show(action, true);
  if (parts.icon && look) parts.icon->sprite = look->icon;
  if (parts.lbSbr) parts.lbSbr->text = std::to_string(count) + "/" + std::to_string(data.num);
  if (parts.sbrPro) parts.sbrPro->setFillAmount(data.num > 0 ? static_cast<float>(count) / static_cast<float>(data.num) : 0.f);
  // Below the target the action button stays. Once it is reached, that button gives way to the
  // claim button, or to the claimed one if the reward was already taken.
  if (count < data.num) return;
  show(action, false);
  const bool claimed = newcomerMissions::claimed(engine(), data.day, data.order);
  show(claimed ? parts.btnStop : parts.btnGetMission, true);
}

// Missions up to and including the number day() returns have expired: at 2, those of day 2 are
// closed and those of day 3 still open.
bool MissionRow::expired() const { return itemData.day <= newcomerMissions::day(engine()); }

void MissionRow::toVideo() {
  engine::Engine& e = engine();
  if (expired()) {
    daily::tip(e, "活动已过期");
    return;
  }
  // The view is counted even if the gift window has gone by the time the video ends; only the
  // redraw needs the window, hence the weak reference.
  daily::requestVideo(e, label::kNewcomerGift, "新人豪礼",
                      [&e, gift = engine::WeakRef<NewcomerMissionsWindow>(parts.gift)] {
                        MissionActivity::of(e).addDay_MissionData("shipin");
                        if (NewcomerMissionsWindow* g = gift.get()) g->switchDay_mission();
                      });
}

void MissionRow::toPass() {
  if (expired()) {
    daily::tip(engine(), "活动已过期");
    return;
  }
  // There is no level to start from here: closing the gift uncovers the scene beneath it.
  if (parts.gift) parts.gift->close();
}

void MissionRow::toShare() { toPass(); }

void MissionRow::toFisish() {
  engine::Engine& e = engine();
  if (expired()) {
    daily::tip(e, "活动已过期");
    return;
  }
  const std::string& type = itemData.type;
  if (type == "zuanpan") {
    FeatureWindows::open(FeatureWindows::of(e).luckyWheel);
    if (parts.gift) parts.gift->close();
  } else if (type == "fuli") {
    Analytics::of(e).send(names::analytics::daily::kMissionsClick, "1");
    const DailyAllowance& bonus = DailyAllowance::timedBonus(e);
    // The uses are checked before the wait, so with none left the player is told to come back
    // tomorrow, not that the bonus has yet to start.
    if (bonus.usesLeft() <= 0) {
      daily::tip(e, "请明天再来");
    } else if (bonus.waitSeconds() > 0.f) {
      daily::tip(e, "活动尚未开始");
    } else {
      FeatureWindows::open(FeatureWindows::of(e).timedBonus);
      if (parts.gift) parts.gift->close();
    }
  } else if (type == "linghongbao") {
    const DailyAllowance& quick = DailyAllowance::quickRedPack(e);
    if (quick.usesLeft() <= 0)
      daily::tip(e, "请明天再来");
    else if (quick.waitSeconds() > 0.f)
      daily::tip(e, "活动尚未开始");
    else
      redPackQueue::push(e, redPackQueue::kClaim);
  }
}

// The target is not checked again: InitMissionItem shows the claim button only when the count has
// reached it.
void MissionRow::toReceive() {
  engine::Engine& e = engine();
  Player& data = Player::of(e);
  // A second tap before the row is redrawn earns nothing more.
  if (!data.hasUserData() || newcomerMissions::claimed(e, itemData.day, itemData.order)) {
    isComplete();
    return;
  }
  daily::tip(e, "任务完成");
  // The points and the claimed mark belong together. Inside one transaction they are stored as a
  // unit, so a reward cannot be kept without its mark; without prefs they are simply applied in
  // turn.
  auto claim = [&] {
    newcomerMissions::addProgress(e, itemData.activty);
    newcomerMissions::claim(e, itemData.day, itemData.order);
  };
  if (engine::Prefs* prefs = data.prefs())
    prefs->transaction(claim);
  else
    claim();
  // The buttons are swapped by hand because the row is not filled again here.
  show(parts.btnStop, true);
  show(parts.btnGetMission, false);
}

// Despite its name this is no query: it is the click of the claimed button and also answers a
// repeated claim.
void MissionRow::isComplete() { daily::tip(engine(), "任务奖励已经领取"); }
