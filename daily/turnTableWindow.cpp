/*
 * Runs the lucky wheel from the press to the prize, with state_ stepping from None through Start,
 * Prepared and End back to None. startTurn pays for a spin with a ticket or a video. update turns
 * the wheel, has OnRandomClick draw the prize while it is still turning, and then eases it to the
 * angle of that prize. finishSpin counts the spin and endToReward pays it, also when the window
 * goes away in mid-spin. The draw is held in drawn_ and decides the prize; the angle only shows
 * it. changeTurnTable copies the stored counts to the screen after each change.
 */
#include "daily/turnTableWindow.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/Analytics.h"
#include "daily/DailyKit.h"
#include "daily/Kt_JsonData.h"
#include "economy/ktGameData.h"
#include "economy/ktGameDayMissonData.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/InitScript.h"

namespace {

constexpr int kDouble = 9001;
// Turns a table index into an angle, so the prizes must be laid out on the wheel in table order at
// this same spacing.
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

void Turntable_OtherBox::changeData() {
  ktGameData& data = ktGameData::of(engine());
  if (!data.hasUserData()) return;
  // passOtherBox relies on this stored answer, so a box can be claimed only after a refresh has
  // seen enough spins.
  isCanComPlete = data.Get_turnTable_ProcessNum() >= ProcessNum;
  if (parts.lbRewardNum) parts.lbRewardNum->text = fmt::format("{}元", RewardNum);
  if (parts.lbProcessNum) parts.lbProcessNum->text = fmt::format("{}次", ProcessNum);
  show(parts.BGLight, isCanComPlete);
  show(parts.BGRedPoint, isCanComPlete);
  show(parts.ImgPass, isCanComPlete && data.isTurnTable_OtherBoxPass(id));
}

void Turntable_OtherBox::passOtherBox() {
  engine::Engine& e = engine();
  ktGameData& data = ktGameData::of(e);
  if (!data.hasUserData() || !isCanComPlete || data.isTurnTable_OtherBoxPass(id)) return;
  // Marking the box complete is handed to payCash as its callback; that mark is what makes the
  // check above refuse a second claim.
  daily::payCash(e, data.saveLineCash(RewardNum), "转盘宝箱", [&] { data.turnTable_OtherBoxComplete(id); });
  if (parts.window) parts.window->changeTurnTable();
}

void turnTableWindow::onEnable() { changeTurnTable(); }

void turnTableWindow::startTurn() {
  if (state_ != State::None) return;
  engine::Engine& e = engine();
  ktGameData& data = ktGameData::of(e);
  if (!data.hasUserData()) return;
  // A ticket goes first; the day's videos are looked at only when there is none to use.
  if (data.use_turnTable_QuanNum()) {
    startSpin();
  } else if (data.get_Turntable_AdProcess() <= 0) {
    daily::tip(e, "今天次数用完，请明天再来");
  } else {
    Analytics::of(e).send("video_zuanpan_click", "1");
    // The window may be gone by the time the video ends, so the callback holds it weakly and
    // reaches the player's data through the engine.
    daily::requestVideo(e, "zhuanpan", "转盘", [&e, self = engine::WeakRef<turnTableWindow>(this)] {
      ktGameData& d = ktGameData::of(e);
      turnTableWindow* w = self.get();
      // A spin paid for while none can start (the window went, a spin already runs) is kept as a
      // ticket.
      if (w && w->state_ == State::None && w->gameObject().activeInHierarchy())
        w->startSpin();
      else
        d.add_turnTable_QuanNum();
      Analytics::of(e).send("video_zuanpan_success", "1");
      // The day's count goes down only when the video has paid, whether it became a spin or a
      // ticket.
      d.del_Turntable_AdProcess();
      if (w) w->changeTurnTable();
    });
  }
  changeTurnTable();
}

// Earns a ticket and never a spin, so it also works while the wheel turns. It draws on the same
// daily count of videos as startTurn.
void turnTableWindow::AddQuan() {
  engine::Engine& e = engine();
  ktGameData& data = ktGameData::of(e);
  if (!data.hasUserData()) return;
  if (data.get_Turntable_AdProcess() <= 0) {
    daily::tip(e, "今天次数用完，请明天再来");
    return;
  }
  Analytics::of(e).send("video_zuanpan_click", "1");
  daily::requestVideo(e, "zhuanpan", "转盘", [&e, self = engine::WeakRef<turnTableWindow>(this)] {
    ktGameData& d = ktGameData::of(e);
    d.add_turnTable_QuanNum();
    d.del_Turntable_AdProcess();
    if (turnTableWindow* w = self.get()) w->changeTurnTable();
    Analytics::of(e).send("video_zuanpan_success", "1");
  });
}

void turnTableWindow::closeWindow() {
  // A turning wheel keeps the window open, so the player sees the prize land.
  if (state_ == State::None) daily::closePopup(gameObject());
}

void turnTableWindow::startSpin() {
  state_ = State::Start;
  elapsed_ = 0.f;
}

void turnTableWindow::OnStartClick() {
  state_ = State::Start;
  changeTurnTable();
  elapsed_ = 0.f;
}

void turnTableWindow::OnStopClick() { state_ = State::Prepared; }

void turnTableWindow::OnRandomClick() {
  engine::Engine& e = engine();
  const auto& table = Kt_JsonData::of(e).GetTurnTableRewardDataList();
  if (table.empty()) return;
  // While a doubling is waiting to be used, its own entry is left out of both the total and the
  // draw, so it cannot be won twice in a row.
  const bool doubled = ktGameData::of(e).hasUserData() && ktGameData::of(e).Get_turnTable_Double();
  auto counts = [doubled](const turnTableRewardData& entry) { return !(doubled && entry.id == kDouble); };
  float total = 0.f;
  for (const auto& entry : table)
    if (counts(entry)) total += entry.weight;
  // A weighted draw: with weights 10, 30 and 60 and r = 35, the running sums are 10 and 40, so
  // entry 1 is chosen and the end angle is 45 degrees.
  const float r = e.random().range(0.f, total);
  std::size_t chosen = 0;
  float sum = 0.f;
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (!counts(table[i])) continue;
    sum += table[i].weight;
    // The comparison is strict, so an entry of weight 0 is never picked here, not even when r is
    // 0.
    if (sum > r) {
      chosen = i;
      break;
    }
  }
  drawn_ = chosen;
  setEndAngle(static_cast<float>(chosen) * kSectorDegrees);
  state_ = State::Prepared;
}

void turnTableWindow::SetOnFinishCallback(CallBack<> callback) { onFinish_ = std::move(callback); }

// Entry 3 gives 135 and so −720 − 135 = −855. The result lies at or below −720 while the easing
// starts above −360, so the wheel always goes on clockwise for at least a full turn before it
// stops.
void turnTableWindow::setEndAngle(float v) { endAngle_ = -720.f - std::fmod(std::fabs(v), 360.f); }

float turnTableWindow::GetCurClockwiseAngle() const {
  // Drops whole turns but keeps the wheel where it is seen: a rotation of 90 becomes −270, the
  // same position counted clockwise. Without a wheel it starts from 0 and the spin still runs to
  // its end.
  return parts.turnTable ? std::fmod(parts.turnTable->localRotation() - 360.f, 360.f) : 0.f;
}

void turnTableWindow::update() {
  if (state_ == State::None) return;
  const float dt = engine().time().deltaTime;
  elapsed_ += dt;
  if (state_ == State::Start && elapsed_ > WaitTime) OnRandomClick();
  if ((state_ == State::Start || state_ == State::Prepared) && parts.turnTable) {
    // The speed climbs from nothing to full over AcceleateTime and then holds. Lowering the
    // rotation turns the wheel clockwise.
    const float factor = std::min(elapsed_ / AcceleateTime, 1.f);
    parts.turnTable->setLocalRotation(parts.turnTable->localRotation() - dt * factor * static_cast<float>(velocity));
  }
  // The prize may be drawn earlier, but braking waits until MinimumTime has passed.
  if (state_ == State::Prepared && elapsed_ > MinimumTime) {
    state_ = State::End;
    easedAngle_ = GetCurClockwiseAngle();
  }
  if (state_ != State::End) return;
  // Each frame closes a share of the gap that is left: at dt 0.02 a gap of 600 degrees shrinks by
  // 4% to 576. The cap at 1 keeps a frame longer than half a second from overshooting.
  easedAngle_ += (endAngle_ - easedAngle_) * std::min(2.f * dt, 1.f);
  if (parts.turnTable) parts.turnTable->setLocalRotation(easedAngle_);
  // The easing only creeps towards its end, so the last degree is skipped by setting the exact
  // angle.
  if (std::fabs(endAngle_ - easedAngle_) >= 1.f) return;
  if (parts.turnTable) parts.turnTable->setLocalRotation(endAngle_);
  finishSpin(true);
}

// A spin still turning when the window goes (the level ends, the game quits) has had its ticket
// or video: it ends at once, counted and paid, without windows.
void turnTableWindow::onDisable() {
  if (state_ != State::None) finishSpin(false);
}
void turnTableWindow::onDestroy() {
  // After onDisable has ended the spin, state_ is None and nothing is paid a second time.
  if (state_ != State::None) finishSpin(false);
}

void turnTableWindow::finishSpin(bool announce) {
  // A spin cut off before WaitTime has no prize yet, so it is drawn now. OnRandomClick leaves
  // state_ at Prepared, which is why None is set after it.
  if (!drawn_) OnRandomClick();
  state_ = State::None;
  engine::Engine& e = engine();
  ktGameData::of(e).add_turnTable_ProcessNum();
  if (announce) changeTurnTable();
  endToReward(announce);
  ktGameDayMissonData::of(e).addDay_MissonData("zuanpan");
  // Taken out before it is called, so it fires at most once and may set a new callback itself. A
  // silent end drops it uncalled.
  CallBack<> finish = std::exchange(onFinish_, nullptr);
  if (announce && finish) finish();
}

void turnTableWindow::endToReward(bool announce) {
  engine::Engine& e = engine();
  const auto& table = Kt_JsonData::of(e).GetTurnTableRewardDataList();
  ktGameData& data = ktGameData::of(e);
  if (!drawn_ || *drawn_ >= table.size() || !data.hasUserData()) return;
  const int id = table[*drawn_].id;
  const bool doubled = data.Get_turnTable_Double();
  const int times = doubled ? 2 : 1;
  auto popup = [this, id, announce] {
    if (announce && parts.showReward) parts.showReward(rewardPopupOf(id));
  };
  switch (id) {
    case 1001:
    case 1002:
    case 1003:
      // The last digit is the number of lives: 1003 gives 3, or 6 when doubled.
      InitScript::of(e).AddLife((id - 1000) * times);
      data.set_turnTable_Double(false);
      popup();
      break;
    case 2001:
    case 2002: {
      float amount = data.calculation_TurnTable_Cash(false, e.random());
      if (id == 2001) amount *= kSmallCashShare;
      // The doubling goes in before saveLineCash, so that call sees the whole sum: a drawn 10
      // becomes 3 for id 2001, and 6 when doubled.
      const float paid = data.saveLineCash(amount * static_cast<float>(times));
      // The doubling is cleared by the callback given to payCash, unlike the other prizes, which
      // clear it right here.
      daily::payCash(e, paid, "转盘红包", [&data] { data.set_turnTable_Double(false); }, announce);
      break;
    }
    case 4001:
    case 4002:
      data.addBoostNum(id - 4001, times);
      data.set_turnTable_Double(false);
      popup();
      break;
    case kDouble:
      // Pays nothing itself; the flag stays until a later prize uses it up.
      data.set_turnTable_Double(true);
      popup();
      break;
    default:
      break;
  }
  // Without this, a later spin cut off before its draw would pay this prize again.
  drawn_.reset();
  if (announce) changeTurnTable();
}

void turnTableWindow::changeTurnTable() {
  ktGameData& data = ktGameData::of(engine());
  if (!data.hasUserData()) return;
  if (parts.lbQuanNum) parts.lbQuanNum->text = "转盘券X" + std::to_string(data.turnTable_QuanNum());
  show(parts.doubleTips, data.Get_turnTable_Double());
  const int p = data.Get_turnTable_ProcessNum();
  std::size_t k = 0;
  for (Turntable_OtherBox* box : parts.otherBoxes) {
    if (!box) continue;
    box->changeData();
    // Strictly less, so a box reached exactly still counts as the current one and the bar stands
    // right at its mark.
    if (box->ProcessNum < p) ++k;
  }
  if (!parts.barProgress || parts.otherBoxes.empty() || parts.fillAmountNums.empty()) return;
  const auto& boxes = parts.otherBoxes;
  const auto& fills = parts.fillAmountNums;
  // k is the box being worked towards, so boxes and fills must run in rising order. With boxes at
  // 5, 10 and 20 spins and fills 0.2, 0.5 and 1, 3 spins give 3 / 5 × 0.2 = 0.12 and 7 give 7 / 10
  // × 0.5 = 0.35. Past the last box the bar stays full.
  float fill = 1.f;
  if (k == 0) {
    fill = static_cast<float>(p) / static_cast<float>(std::max(boxes[0]->ProcessNum, 1)) * fills[0];
  } else if (k < fills.size() && k < boxes.size()) {
    // The share is counted from zero spins, not from the previous box, so it can fall behind that
    // box's mark: with boxes at 5 and 30, 6 spins give 6 / 30 × 0.5 = 0.1. The lower bound holds
    // the bar at 0.2 there.
    fill = std::max(static_cast<float>(p) / static_cast<float>(std::max(boxes[k]->ProcessNum, 1)) * fills[k], fills[k - 1]);
  }
  parts.barProgress->setFillAmount(fill);
}
