/*
 * Pays the waiting points into the store at once, then lets the bar catch up on screen. onEnable()
 * starts the run, update() adds a share per frame until runTime has passed, and finish() waits and
 * opens the next window. The drawn values are a running copy, replaced by the store's own at the
 * end.
 */
#include "work/WK_levelUPAni.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "work/CanvasWorkingMgr.h"
#include "work/KtGameWorkData.h"
#include "work/Kt_WorkJsonData.h"

void WK_levelUPAni::onEnable() {
  KtGameWorkData& work = KtGameWorkData::of(engine());
  const float dt = engine().time().unscaledDeltaTime;
  // A hair over the quotient, so 1 s of 1/60 s frames counts 60 frames, not 59.
  addTime = dt > 0.f ? static_cast<int>(std::floor(runTime / dt + 1e-4f)) : 0;
  // Level and points are read before addExp(), or the bar would start at its end.
  levelBefore_ = work.getLevel();
  takeLevel(levelBefore_);
  nowExp = work.getExp();
  // Integer division drops the rest: 500 points over 60 frames give 8 a frame, 480 in all. The
  // last step of update() makes up the difference.
  addWalletNum = addTime > 0 ? work.willAddExp / addTime : 0;
  work.addExp(work.willAddExp);
  // Cleared so that enabling again does not pay the same points twice.
  work.willAddExp = 0;
  draw();
  nowTime = 0;
  isLevelUp = false;
  isUpdata = true;
  aniPlayed_ = false;
}

void WK_levelUPAni::update() {
  if (!aniPlayed_ && parts.ani && parts.ani->valid()) {
    parts.ani->setAnimation(AnimationName, false);
    aniPlayed_ = true;
  }
  if (!isUpdata) return;
  nowTime += engine().time().unscaledDeltaTime;
  if (nowTime < runTime) {
    nowExp += addWalletNum;
    const auto rows = static_cast<int>(Kt_WorkJsonData::of(engine()).WorkLevelDataList.size());
    // One share can cross several levels. The row limit is needed: past the table levelExp() keeps
    // returning the last Exp, and the loop would not end.
    while (nowExp >= LevelUpExp && level + 1 < rows) {
      takeLevel(level + 1);
      isLevelUp = true;
    }
    draw();
    return;
  }
  isUpdata = false;
  KtGameWorkData& work = KtGameWorkData::of(engine());
  takeLevel(work.getLevel());
  nowExp = work.getExp();
  draw();
  startRoutine(finish());
}

void WK_levelUPAni::takeLevel(int shown) {
  const Kt_WorkJsonData& tables = Kt_WorkJsonData::of(engine());
  level = shown;
  LevelUpExp = tables.levelExp(shown);
  oldLevelExp = tables.previousLevelExp(shown);
}

void WK_levelUPAni::draw() const { parts.view.draw(level, nowExp, oldLevelExp, LevelUpExp); }

engine::Routine WK_levelUPAni::finish() {
  co_await engine::waitRealSeconds(2.0);
  CanvasWorkingMgr* mgr = parts.mgr;
  if (!mgr) co_return;
  mgr->hide(&gameObject());
  // Only a level the store really gained opens the level-up window: at the top of the table
  // the bar stays full and no level was gained.
  mgr->show(KtGameWorkData::of(engine()).getLevel() > levelBefore_ ? mgr->levelUPWindow : mgr->MainWindow);
}
