/*
 * Draws the player's friendship standing on the share window and answers its buttons. Enabling the
 * window draws what the share data service already holds; a logged-in player's standing is then
 * requested, written into that same shared record and drawn again. The list and invite buttons
 * send their event before the login test, so a tap by a logged-out player is reported too and then
 * leads to the login request.
 */
#include "share/Share_MainWindow.h"

#include <string>

#include "bridge/AsMgr.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "share/CanvasShareMgr.h"
#include "share/ShareNet.h"
#include "share/ShareTixianItem.h"
#include "share/ktGameShareData.h"
#include "ui/WorkScreenHooks.h"

void Share_MainWindow::onEnable() {
  engine::Engine& e = engine();
  draw();
  if (!shareNet::loggedIn(e)) return;
  // The reply can come after the window is gone, so the callback holds a weak reference and
  // touches neither window nor data until it has found the window alive.
  shareNet::postForData(e, "userInfo", [self = engine::WeakRef<Share_MainWindow>(this)](const nlohmann::json& data) {
    Share_MainWindow* w = self.get();
    if (!w) return;
    shareData& d = ktGameShareData::of(w->engine()).myShareData;
    d.Level = shareNet::readInt(data, "friend_level");
    d.Exp = shareNet::readInt(data, "friend_exp");
    d.NextExp = shareNet::readInt(data, "next_exp");
    w->draw();
  });
}

void Share_MainWindow::draw() {
  const shareData& d = ktGameShareData::of(engine()).myShareData;
  if (parts.lbLevel) parts.lbLevel->text = std::to_string(d.Level);
  if (parts.lbLevelName) parts.lbLevelName->text = std::to_string(d.Level) + "级";
  if (parts.lbExp) parts.lbExp->text = "友情值:" + std::to_string(d.Exp) + "/" + std::to_string(d.NextExp);
  // Widening before the subtraction keeps a large NextExp and a negative Exp from overflowing int.
  // Exp 30 of 120 shows 90.
  if (parts.lbNeed) parts.lbNeed->text = std::to_string(static_cast<long long>(d.NextExp) - d.Exp);
  if (parts.expBar) {
    // With 0 points needed the bar is full when there are points, empty when there are none.
    const float fill = d.NextExp > 0 ? static_cast<float>(d.Exp) / static_cast<float>(d.NextExp) : (d.Exp > 0 ? 1.f : 0.f);
    // Exp 30 of 120 fills 0.25; without the float casts the integer division would give 0.
    parts.expBar->setFillAmount(fill);
  }
  // The three lists are matched by index, so an item with no level or no amount at its index is
  // left as it was.
  for (std::size_t i = 0; i < tixianItemList.size(); ++i)
    if (tixianItemList[i] && i < tixianLevel_List.size() && i < tixianNum_List.size())
      tixianItemList[i]->InitData(tixianLevel_List[i], tixianNum_List[i]);
}

void Share_MainWindow::GotoLsitWindow() {
  engine::Engine& e = engine();
  sendWorkEvent(e, "fenxiang_liebiao_click");
  WorkScreenHooks::of(e).click();
  if (!shareNet::loggedIn(e)) return shareNet::askLogin(e);
  if (parts.mgr) parts.mgr->show(parts.mgr->listWindow);
}

void Share_MainWindow::GotoShare() {
  engine::Engine& e = engine();
  sendWorkEvent(e, "fenxiang_yaoqing_click");
  WorkScreenHooks::of(e).click();
  if (!shareNet::loggedIn(e)) return shareNet::askLogin(e);
  if (AsMgr* bridge = AsMgr::of(e).ins) bridge->shareToWx();
}

void Share_MainWindow::Close() {
  WorkScreenHooks::of(engine()).click();
  if (parts.mgr) parts.mgr->hide(&gameObject());
}
