/*
 * Fills in the red packet each time the window is enabled and pays it out when the player
 * collects. The amount onEnable puts on the label is the same field doubleGetCash credits, so what
 * is shown is what is paid.
 */
#include "flow/newPlayer_RedPackWindow.h"

#include <fmt/format.h>

#include "bridge/AsMgr.h"
#include "core/Analytics.h"
#include "economy/CashCredit.h"
#include "economy/ktGameData.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "flow/MenuManager.h"
#include "flow/PopupFlow.h"

namespace {
void setText(engine::Text* label, std::string text) {
  if (label) label->text = std::move(text);
}
}  // namespace

void newPlayer_RedPackWindow::onEnable() {
  engine::Engine& e = engine();
  setText(parts.lbTitle, popupFlow::uiText(e, 11));
  setText(parts.lbTips, popupFlow::uiText(e, 12));
  setText(parts.lbVideoTips, popupFlow::uiText(e, 13));
  setText(parts.lbCollect, popupFlow::uiText(e, 14));
  setText(parts.lbClose, popupFlow::uiText(e, 15));
  // Set before the labels below are formatted from them; values assigned earlier are overwritten
  // on each enable.
  addCashNum = 1;
  addDoubleCashNum = 5;
  setText(parts.lbCash, fmt::format("{}元", addCashNum));
  setText(parts.lbDoubleCash, fmt::format("{}元", addDoubleCashNum));
  if (parts.btnClose) parts.btnClose->setActive(false);
  if (parts.HandTips) parts.HandTips->setActive(false);
}

void newPlayer_RedPackWindow::doubleGetCash() {
  if (paid_) return;  // once a player: a second tap before the window goes pays nothing
  // Set ahead of the credit, so a call arriving during the payout is turned away too.
  paid_ = true;
  engine::Engine& e = engine();
  ktGameData& data = ktGameData::of(e);
  CashCredit::credit(e, data.saveLineCash(addDoubleCashNum), kHistoryLabel);
  if (AsMgr* bridge = AsMgr::of(e).ins) bridge->UploadforNewplay();
  if (MenuManager* menus = MenuManager::of(e).Instance; menus && menus->cashWindow) menus->cashWindow->setActive(true);
  Analytics::of(e).send("xinshou_hongbao", "1");
  gameObject().setActive(false);
  // One collect moves the guide on by nine calls, not one.
  for (int i = 0; i < kGuideSteps; ++i) data.addNewPlayerGuide();
}
