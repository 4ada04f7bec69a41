/*
 * Runs a wheel spin as a small state machine driven by update(). startTurn pays with a ticket or a
 * video and enters Start; the prize is drawn while the wheel turns, which leads to Prepared, and
 * End eases the wheel onto the drawn sector. finishSpin then counts the spin, pays through
 * endToReward and returns to None. Disabling or destroying the window takes the same finish early,
 * so a paid spin is settled either way. changeWheel redraws tickets, boxes and bar from the user
 * record after each change.
 */
#include "daily/LuckyWheel.h"
#include "daily/LuckyWheelWindow.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/Analytics.h"
#include "core/CashText.h"
#include "core/Names.h"
#include "core/Texts.h"
#include "daily/DailyKit.h"
#include "daily/DailyTables.h"
#include "economy/MissionActivity.h"
#include "economy/Player.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/PlayerProgress.h"

namespace {

namespace video = names::analytics::video;

constexpr int kDouble = 9001;
// Eight sectors make a full turn, so table entry 3 lies at 135 degrees.
constexpr float kSectorDegrees = 45.f;
constexpr float kSmallCashShare = 0.3f;

void show(engine::GameObject* o, bool on) {
  if (o) o->setActive(on);
}

// The reward popup that goes with a prize id; -1 for a cash prize or an unknown id.
int rewardPopupOf(int id) {
  switch (id) {
    case 1001: return 0;
    case 1002: return 1;
    case 1003: return 2;
    case 4001: return 3;
    case 4002: return 4;
    case kDouble: return 5;
    default: return -1;
  }
}

}  // namespace

void WheelProgressBox::changeData() {
  Player& data = Player::of(engine());
  if (!data.hasUserData()) return;
  // The result is kept for passProgressBox, which trusts it instead of comparing the spins again;
  // changeData must therefore run whenever the spin count changes.
  isCanComplete = luckyWheel::spins(engine()) >= ProcessNum;
  if (parts.lbRewardNum) parts.lbRewardNum->text = cashText(engine(), RewardNum);
  if (parts.lbProcessNum) parts.lbProcessNum->text = Texts::of(engine()).format("{}次", ProcessNum);
  show(parts.BGLight, isCanComplete);
  show(parts.BGRedPoint, isCanComplete);
  show(parts.ImgPass, isCanComplete && luckyWheel::boxClaimed(engine(), id));
}

void WheelProgressBox::passProgressBox() {
  engine::Engine& e = engine();
  Player& data = Player::of(e);
  if (!data.hasUserData() || !isCanComplete || luckyWheel::boxClaimed(e, id)) return;
  // The amount is capped against the balance first, and marking the box as claimed is handed to
  // payCash together with the payment.
  daily::payCash(e, data.capBalance(RewardNum), "转盘宝箱", [&] { luckyWheel::claimBox(e, id); });
  if (parts.window) parts.window->changeWheel();
}

void LuckyWheelWindow::onEnable() { changeWheel(); }

void LuckyWheelWindow::startTurn() {
  // A running spin blocks another one, so a second tap costs neither a ticket nor a video.
  if (state_ != State::None) return;
  engine::Engine& e = engine();
  Player& data = Player::of(e);
  if (!data.hasUserData()) return;
  if (luckyWheel::useTicket(e)) {
    startSpin();
  } else if (luckyWheel::videosLeft(e) <= 0) {
    daily::tip(e, "今天次数用完，请明天再来");
  } else {
    Analytics::of(e).send(video::kWheelClick, "1");
    // The window may be destroyed before the video ends, so the callback holds it weakly and
    // reaches the record through the engine.
    daily::requestVideo(e, video::label::kWheel, "转盘", [&e, self = engine::WeakRef<LuckyWheelWindow>(this)] {
      LuckyWheelWindow* w = self.get();
      // A spin paid for while none can start (the window went, a spin already runs) is kept as a
      // ticket.
      if (w && w->state_ == State::None && w->gameObject().activeInHierarchy())
        w->startSpin();
      else
        luckyWheel::addTicket(e);
      Analytics::of(e).send(video::kWheelSuccess, "1");
      // The allowance goes down here, in the callback, not when the video is requested.
      luckyWheel::spendVideo(e);
      if (w) w->changeWheel();
    });
  }
  changeWheel();
}

void LuckyWheelWindow::AddTickets() {
  engine::Engine& e = engine();
  Player& data = Player::of(e);
  if (!data.hasUserData()) return;
  if (luckyWheel::videosLeft(e) <= 0) {
    daily::tip(e, "今天次数用完，请明天再来");
    return;
  }
  Analytics::of(e).send(video::kWheelClick, "1");
  // Unlike the video in startTurn, this one always yields a ticket and never starts a spin, so it
  // can be used while the wheel turns.
  daily::requestVideo(e, video::label::kWheel, "转盘", [&e, self = engine::WeakRef<LuckyWheelWindow>(this)] {
    luckyWheel::addTicket(e);
    luckyWheel::spendVideo(e);
    if (LuckyWheelWindow* w = self.get()) w->changeWheel();
    Analytics::of(e).send(video::kWheelSuccess, "1");
  });
}

void LuckyWheelWindow::closeWindow() {
  // Closing is ignored while a spin runs.
  if (state_ == State::None) daily::closePopup(gameObject());
}

void LuckyWheelWindow::startSpin() {
  state_ = State::Start;
  elapsed_ = 0.f;
}

void LuckyWheelWindow::OnStartClick() {
  state_ = State::Start;
  changeWheel();
  elapsed_ = 0.f;
}

void LuckyWheelWindow::OnStopClick() { state_ = State::Prepared; }

void LuckyWheelWindow::OnRandomClick() {
  engine::Engine& e = engine();
  const auto& table = DailyTables::of(e).GetWheelRewardDataList();
  if (table.empty()) return;
  const bool doubled = Player::of(e).hasUserData() && luckyWheel::doubled(e);
  // While a doubling is pending, the doubling entry is left out of both the total and the walk
  // below, so the remaining weights still share the whole range.
  auto counts = [doubled](const WheelPrize& entry) { return !(doubled && entry.id == kDouble); };
  float total = 0.f;
  for (const auto& entry : table)
    if (counts(entry)) total += entry.weight;
  // Picks the first entry whose running sum exceeds r. With weights 1, 2, 1 and r = 2.5 the sums
  // are 1, then 3, so entry 1 is chosen. If no sum exceeds r, entry 0 stands.
  const float r = e.random().range(0.f, total);
  std::size_t chosen = 0;
  float sum = 0.f;
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (!counts(table[i])) continue;
    sum += table[i].weight;
    if (sum > r) {
      chosen = i;
      break;
    }
  }
  drawn_ = chosen;
  setEndAngle(static_cast<float>(chosen) * kSectorDegrees);
  state_ = State::Prepared;
}

void LuckyWheelWindow::SetOnFinishCallback(CallBack<> callback) { onFinish_ = std::move(callback); }

// Two extra full turns are added in the falling direction the wheel spins: 135 becomes -855, which
// looks the same as -135.
void LuckyWheelWindow::setEndAngle(float v) { endAngle_ = -720.f - std::fmod(std::fabs(v), 360.f); }

float LuckyWheelWindow::GetCurClockwiseAngle() const {
  // Drops whole turns while keeping the visible angle: -1000 becomes -280. For rotations up to 360
  // the result lies above -360 and at most 0, so the end angle is always more than a full turn
  // ahead.
  return parts.wheel ? std::fmod(parts.wheel->localRotation() - 360.f, 360.f) : 0.f;
}

void LuckyWheelWindow::update() {
  if (state_ == State::None) return;
  const float dt = engine().time().deltaTime;
  elapsed_ += dt;
  // The draw sets Prepared, so it happens once per spin, about two seconds in, while the wheel is
  // still at full speed.
  if (state_ == State::Start && elapsed_ > WaitTime) OnRandomClick();
  if ((state_ == State::Start || state_ == State::Prepared) && parts.wheel) {
    // Speed grows linearly over the first second: at 0.5 s the wheel turns at 1500 of its 3000
    // degrees per second.
    const float factor = std::min(elapsed_ / AcceleateTime, 1.f);
    parts.wheel->setLocalRotation(parts.wheel->localRotation() - dt * factor * static_cast<float>(velocity));
  }
  // Both conditions are needed: a prize drawn after two seconds still waits until three have
  // passed before the wheel slows.
  if (state_ == State::Prepared && elapsed_ > MinimumTime) {
    state_ = State::End;
    easedAngle_ = GetCurClockwiseAngle();
  }
  if (state_ != State::End) return;
  // Each frame covers a share of the remaining way: at 0.05 s per frame a tenth, so 57.5 of 575
  // degrees. The cap at 1 keeps a long frame from overshooting.
  easedAngle_ += (endAngle_ - easedAngle_) * std::min(2.f * dt, 1.f);
  if (parts.wheel) parts.wheel->setLocalRotation(easedAngle_);
  // The easing only approaches its target, so within one degree the wheel is set exactly on it and
  // the spin ends.
  if (std::fabs(endAngle_ - easedAngle_) >= 1.f) return;
  if (parts.wheel) parts.wheel->setLocalRotation(endAngle_);
  finishSpin(true);
}

// A spin still turning when the window goes (the level ends, the game quits) has had its ticket
// or video: it ends at once, counted and paid, without windows.
void LuckyWheelWindow::onDisable() {
  if (state_ != State::None) finishSpin(false);
}
void LuckyWheelWindow::onDestroy() {
  // If onDisable has already settled the spin, the state is None and nothing is paid a second
  // time.
  if (state_ != State::None) finishSpin(false);
}

void LuckyWheelWindow::finishSpin(bool announce) {
  // A window that goes before the draw has no prize yet, so one is drawn now. This must precede
  // the reset to None, because OnRandomClick sets Prepared.
  if (!drawn_) OnRandomClick();
  state_ = State::None;
  engine::Engine& e = engine();
  // Counted before changeWheel, so the boxes and the bar already include this spin.
  luckyWheel::addSpin(e);
  if (announce) changeWheel();
  endToReward(announce);
  MissionActivity::of(e).addDay_MissionData("zuanpan");
  // The callback is taken out before it is called, so it serves one spin, and a new one set during
  // the call is kept. A silent finish drops it.
  CallBack<> finish = std::exchange(onFinish_, nullptr);
  if (announce && finish) finish();
}

void LuckyWheelWindow::endToReward(bool announce) {
  engine::Engine& e = engine();
  const auto& table = DailyTables::of(e).GetWheelRewardDataList();
  Player& data = Player::of(e);
  if (!drawn_ || *drawn_ >= table.size() || !data.hasUserData()) return;
  const int id = table[*drawn_].id;
  const bool doubled = luckyWheel::doubled(e);
  // Read before the cases below clear the mark: 1002 with a doubling gives 2 * 2 = 4 lives.
  const int times = doubled ? 2 : 1;
  auto popup = [this, id, announce] {
    if (announce && parts.showReward) parts.showReward(rewardPopupOf(id));
  };
  switch (id) {
    case 1001:
    case 1002:
    case 1003:
      PlayerProgress::of(e).AddLife((id - 1000) * times);
      luckyWheel::setDoubled(e, false);
      popup();
      break;
    case 2001:
    case 2002: {
      float amount = luckyWheel::cashPrize(e, e.random());
      // A draw of 0.50 on 2001 with a doubling pays 0.50 * 0.3 * 2 = 0.30, before capBalance
      // limits it.
      if (id == 2001) amount *= kSmallCashShare;
      const float paid = data.capBalance(amount * static_cast<float>(times));
      daily::payCash(e, paid, "转盘红包", [&e] { luckyWheel::setDoubled(e, false); }, announce);
      break;
    }
    case 4001:
    case 4002:
      data.addBoostNum(id - 4001, times);
      luckyWheel::setDoubled(e, false);
      popup();
      break;
    case kDouble:
      luckyWheel::setDoubled(e, true);
      popup();
      break;
    default:
      break;
  }
  // Clearing the draw makes the next spin draw afresh; finishSpin would otherwise reuse this
  // entry.
  drawn_.reset();
  if (announce) changeWheel();
}

void LuckyWheelWindow::changeWheel() {
  Player& data = Player::of(engine());
  if (!data.hasUserData()) return;
  if (parts.lbTickets) parts.lbTickets->text = Texts::of(engine()).format("转盘券X{}", luckyWheel::tickets(engine()));
  show(parts.doubleTips, luckyWheel::doubled(engine()));
  const int p = luckyWheel::spins(engine());
  std::size_t k = 0;
  for (WheelProgressBox* box : parts.progressBoxes) {
    if (!box) continue;
    box->changeData();
    // Only boxes strictly below the count are passed, so a spin count equal to a threshold still
    // uses that box's own fill.
    if (box->ProcessNum < p) ++k;
  }
  if (!parts.barProgress || parts.progressBoxes.empty() || parts.fillAmountNums.empty()) return;
  const auto& boxes = parts.progressBoxes;
  const auto& fills = parts.fillAmountNums;
  // With thresholds 10 and 30 and fills 0.2 and 0.5, 5 spins give 5/10 * 0.2 = 0.1 and 20 give
  // 20/30 * 0.5 = 0.33. 11 spins would give 0.18, so the previous box's 0.2 is used and the bar
  // never drops back. Past the last box it is full.
  float fill = 1.f;
  if (k == 0) {
    fill = static_cast<float>(p) / static_cast<float>(std::max(boxes[0]->ProcessNum, 1)) * fills[0];
  } else if (k < fills.size() && k < boxes.size()) {
    fill = std::max(static_cast<float>(p) / static_cast<float>(std::max(boxes[k]->ProcessNum, 1)) * fills[k], fills[k - 1]);
  }
  parts.barProgress->setFillAmount(fill);
}
