/*
 * Holds what several work windows share: drawing the level and its bar, paying out the points on
 * offer, and switching between the buttons of a set.
 */
#include "work/WorkWindows.h"

#include <algorithm>

#include "core/Texts.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "work/WorkCanvasManager.h"
#include "work/WorkStore.h"

void WorkLevelView::draw(int level, int exp, int bottom, int top) const {
  if (lbLevel) lbLevel->text = "LV." + std::to_string(level);
  if (lbWallet) lbWallet->text = Texts::of(lbWallet->gameObject().engine()).format("wallet:{}/{}", exp, top);
  if (lbLevelExp) lbLevelExp->text = std::to_string(top);
  if (lbNeedExp) lbNeedExp->text = std::to_string(top - exp);
  if (expBar) expBar->setFillAmount(levelFill(exp, bottom, top));
}

float levelFill(int exp, int bottom, int top) {
  // Also keeps the division below from a zero span. With 350 points between 300 and 600 the bar is
  // 50/300, about 0.17 full.
  if (top <= bottom) return 1.f;
  return std::clamp(static_cast<float>(exp - bottom) / static_cast<float>(top - bottom), 0.f, 1.f);
}

void grantWithAnimation(engine::Engine& engine, WorkCanvasManager* mgr, engine::GameObject* from) {
  WorkStore& work = WorkStore::of(engine);
  // Without the animation, or while it still shows an earlier grant, the points count at once.
  if (!mgr || !mgr->levelUPAni || mgr->levelUPAni->activeSelf()) {
    work.addExp(work.willAddExp);
    // Cleared so that the same offer cannot be paid a second time.
    work.willAddExp = 0;
    return;
  }
  // willAddExp stays set here, because the animation still has to grant it.
  mgr->hide(from);
  mgr->show(mgr->levelUPAni);
}

void showOnly(std::initializer_list<engine::GameObject*> group, engine::GameObject* shown) {
  for (engine::GameObject* o : group)
    if (o) o->setActive(o == shown);
}

