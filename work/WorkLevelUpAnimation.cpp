/*
 * Plays the gain of experience on the level bar. onEnable books the points in the store at once,
 * so the frames that follow are display only and cutting them short loses nothing. update moves
 * the shown values forward, then sets them to the store's own, and finish hands over to the next
 * window.
 */
#include "work/WorkLevelUpAnimation.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "work/WorkCanvasManager.h"
#include "work/WorkStore.h"
#include "work/WorkTables.h"

void WorkLevelUpAnimation::onEnable() {
  WorkStore& work = WorkStore::of(engine());
  const float dt = engine().time().unscaledDeltaTime;
  // A hair over the quotient, so 1 s of 1/60 s frames counts 60 frames, not 59.
  addTime = dt > 0.f ? static_cast<int>(std::floor(runTime / dt + 1e-4f)) : 0;
  // Level and points are read before addExp, because the bar must start from the old state.
  levelBefore_ = work.getLevel();
  takeLevel(levelBefore_);
  nowExp = work.getExp();
  // Whole-number division: 1500 points over 60 frames add 25 a frame, while 50 points add 0 and
  // the bar stands still until the end.
  addWalletNum = addTime > 0 ? work.willAddExp / addTime : 0;
  work.addExp(work.willAddExp);
  // Emptied once booked, so another showing does not grant the same points again.
  work.willAddExp = 0;
  draw();
  nowTime = 0;
  isLevelUp = false;
  isUpdata = true;
  aniPlayed_ = false;
}

void WorkLevelUpAnimation::update() {
  if (!aniPlayed_ && parts.ani && parts.ani->valid()) {
    parts.ani->setAnimation(AnimationName, false);
    aniPlayed_ = true;
  }
  if (!isUpdata) return;
  nowTime += engine().time().unscaledDeltaTime;
  if (nowTime < runTime) {
    nowExp += addWalletNum;
    const auto rows = static_cast<int>(WorkTables::of(engine()).WorkLevelDataList.size());
    // A loop, as one frame may cross several levels; it stops at the last table row. nowExp is a
    // running total and is not reduced at a level step.
    while (nowExp >= LevelUpExp && level + 1 < rows) {
      takeLevel(level + 1);
      isLevelUp = true;
    }
    draw();
    return;
  }
  isUpdata = false;
  WorkStore& work = WorkStore::of(engine());
  // Ends on the store's values, which makes good what the division dropped.
  takeLevel(work.getLevel());
  nowExp = work.getExp();
  draw();
  startRoutine(finish());
}

void WorkLevelUpAnimation::takeLevel(int shown) {
  const WorkTables& tables = WorkTables::of(engine());
  level = shown;
  LevelUpExp = tables.levelExp(shown);
  oldLevelExp = tables.previousLevelExp(shown);
}

void WorkLevelUpAnimation::draw() const { parts.view.draw(level, nowExp, oldLevelExp, LevelUpExp); }

engine::Routine WorkLevelUpAnimation::finish() {
  co_await engine::waitRealSeconds(2.0);
  WorkCanvasManager* mgr = parts.mgr;
  if (!mgr) co_return;
  mgr->hide(&gameObject());
  // Only a level the store really gained opens the level-up window: at the top of the table
  // the bar stays full and no level was gained.
  mgr->show(WorkStore::of(engine()).getLevel() > levelBefore_ ? mgr->levelUPWindow : mgr->MainWindow);
}
