/*
 * Offers the points waiting in WorkStore::willAddExp, plain or multiplied for a video. Each
 * showing starts in onEnable, which works out the offer and hides the close button for a while.
 * GetBasic and GetDouble then compete for the single grant, which grantWithAnimation carries out.
 */
#include "work/WorkCollectWindow.h"

#include <string>

#include "core/Names.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "ui/ScreenHooks.h"
#include "work/WorkCanvasManager.h"
#include "work/WorkStore.h"
#include "work/WorkWindows.h"

void WorkCollectWindow::onEnable() {
  settled_ = false;
  ++showing_;
  WorkStore& work = WorkStore::of(engine());
  // MoneyType 1 multiplies the points by 20, so 60 become 1200; type 2 offers a flat 1500, and
  // other types 0.
  willDoubleWallet = work.MoneyType == 1 ? work.willAddExp * 20 : work.MoneyType == 2 ? 1500 : 0;
  if (parts.lbBasic) parts.lbBasic->text = "+" + std::to_string(work.willAddExp);
  if (parts.lbDouble) parts.lbDouble->text = std::to_string(willDoubleWallet);
  if (parts.btnClose) parts.btnClose->setActive(false);
  startRoutine(showCloseLater());
}

engine::Routine WorkCollectWindow::showCloseLater() {
  co_await engine::waitRealSeconds(CloseDelay);
  if (parts.btnClose) parts.btnClose->setActive(true);
}

void WorkCollectWindow::GetBasic() {
  ScreenHooks::of(engine()).click();
  if (settled_) return;
  settled_ = true;
  grantWithAnimation(engine(), parts.mgr, &gameObject());
}

void WorkCollectWindow::GetDouble() {
  engine::Engine& e = engine();
  ScreenHooks::of(e).click();
  if (settled_) return;
  sendScreenEvent(e, names::analytics::work::kDoubleClick);
  // Copied now, since a new showing could change willDoubleWallet before the video answers.
  const int offer = willDoubleWallet;
  requestScreenVideo(e, names::analytics::video::label::kWorkDouble, "钱包翻倍",
                   [&e, offer, showing = showing_, window = engine::WeakRef<WorkCollectWindow>(this)] {
    WorkCollectWindow* shown = window.get();
    // A window that is gone still lets the video pay. One that still exists must be unsettled,
    // visible and in the showing that asked.
    if (shown && (shown->settled_ || shown->showing_ != showing || !shown->gameObject().activeInHierarchy())) return;
    sendScreenEvent(e, names::analytics::work::kDoubleClaimed);
    // Replaces the plain amount; the two are not added.
    WorkStore::of(e).willAddExp = offer;
    if (shown) shown->settled_ = true;
    grantWithAnimation(e, shown ? shown->parts.mgr : nullptr, shown ? &shown->gameObject() : nullptr);
  });
}
