/*
 * Offers the points in willAddExp as they are, or a larger amount for watching a video. Whoever
 * shows the window must set MoneyType and willAddExp first, since onEnable() reads both. Each
 * showing pays out at most once, which settled_ guards.
 */
#include "work/wk_GetMoneyWindow.h"

#include <string>

#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "ui/WorkScreenHooks.h"
#include "work/CanvasWorkingMgr.h"
#include "work/KtGameWorkData.h"
#include "work/WorkWindows.h"

void wk_GetMoneyWindow::onEnable() {
  settled_ = false;
  // Numbers this showing, so that a video started in an earlier one can be told apart when it
  // ends.
  ++showing_;
  KtGameWorkData& work = KtGameWorkData::of(engine());
  // A free offer of 60 points becomes 1200; a job or task reward becomes 1500 whatever its size.
  willDoubleWallet = work.MoneyType == 1 ? work.willAddExp * 20 : work.MoneyType == 2 ? 1500 : 0;
  if (parts.lbBasic) parts.lbBasic->text = "+" + std::to_string(work.willAddExp);
  if (parts.lbDouble) parts.lbDouble->text = std::to_string(willDoubleWallet);
  if (parts.btnClose) parts.btnClose->setActive(false);
  startRoutine(showCloseLater());
}

engine::Routine wk_GetMoneyWindow::showCloseLater() {
  co_await engine::waitRealSeconds(CloseDelay);
  if (parts.btnClose) parts.btnClose->setActive(true);
}

void wk_GetMoneyWindow::GetBasic() {
  WorkScreenHooks::of(engine()).click();
  if (settled_) return;
  settled_ = true;
  grantWithAnimation(engine(), parts.mgr, &gameObject());
}

void wk_GetMoneyWindow::GetDouble() {
  engine::Engine& e = engine();
  WorkScreenHooks::of(e).click();
  if (settled_) return;
  sendWorkEvent(e, "qianbao_video_fanbei_click");
  const int offer = willDoubleWallet;
  requestWorkVideo(e, "qianbao_fanbei", "钱包翻倍",
                   [&e, offer, showing = showing_, window = engine::WeakRef<wk_GetMoneyWindow>(this)] {
    wk_GetMoneyWindow* shown = window.get();
    // A window that still exists must be open, unpaid and in the same showing. If it is gone, the
    // reward is still granted.
    if (shown && (shown->settled_ || shown->showing_ != showing || !shown->gameObject().activeInHierarchy())) return;
    sendWorkEvent(e, "qianbao_video_fanbei_success");
    // The larger offer replaces the basic one; it is not added to it.
    KtGameWorkData::of(e).willAddExp = offer;
    if (shown) shown->settled_ = true;
    grantWithAnimation(e, shown ? shown->parts.mgr : nullptr, shown ? &shown->gameObject() : nullptr);
  });
}
