/*
 * Shows the player's friendship standing and leads on to the friends list, the invitation and the
 * cash-out tiers. The standing lives in ShareStore and not in the window: the server's answer is
 * written there and draw reads it back, as the tiers do when pressed. Inviting and opening the
 * list need a login and prompt for one otherwise.
 */
#include "share/ShareMainWindow.h"

#include <string>

#include "bridge/HostBridge.h"
#include "core/Names.h"
#include "core/Texts.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "share/FriendshipCashOutTier.h"
#include "share/ShareCanvasManager.h"
#include "share/ShareNet.h"
#include "share/ShareStore.h"
#include "ui/ScreenHooks.h"

void ShareMainWindow::onEnable() {
  engine::Engine& e = engine();
  draw();
  if (!shareNet::loggedIn(e)) return;
  shareNet::postForData(
      e, names::wire::op::kUserInfo, [self = engine::WeakRef<ShareMainWindow>(this)](const nlohmann::json& data) {
        ShareMainWindow* w = self.get();
        if (!w) return;
        ShareRecord& d = ShareStore::of(w->engine()).myShareData;
        // A number missing from the answer reads as 0 and replaces the stored one. All three are
        // set before draw, so level, points and bar come from the same answer.
        d.Level = shareNet::readInt(data, names::wire::field::kFriendLevel);
        d.Exp = shareNet::readInt(data, names::wire::field::kFriendExp);
        d.NextExp = shareNet::readInt(data, names::wire::field::kNextExp);
        w->draw();
      });
}

void ShareMainWindow::draw() {
  const ShareRecord& d = ShareStore::of(engine()).myShareData;
  if (parts.lbLevel) parts.lbLevel->text = std::to_string(d.Level);
  if (parts.lbLevelName) parts.lbLevelName->text = Texts::of(engine()).format("{}级", d.Level);
  if (parts.lbExp) parts.lbExp->text = Texts::of(engine()).format("友情值:{}/{}", d.Exp, d.NextExp);
  // Widened before the subtraction, since the difference of two ints can leave the range of int.
  // With Exp 30 and NextExp 120 this shows 90 and the bar below is filled to 0.25.
  if (parts.lbNeed) parts.lbNeed->text = std::to_string(static_cast<long long>(d.NextExp) - d.Exp);
  if (parts.expBar) {
    // With 0 points needed the bar is full when there are points, empty when there are none.
    const float fill = d.NextExp > 0 ? static_cast<float>(d.Exp) / static_cast<float>(d.NextExp) : (d.Exp > 0 ? 1.f : 0.f);
    parts.expBar->setFillAmount(fill);
  }
  // A tier is set up when it has an entry in all three lists; a shorter list or a null item leaves
  // it as it is. This also hands the tier the level and amount its press will use.
  for (std::size_t i = 0; i < cashOutItemList.size(); ++i)
    if (cashOutItemList[i] && i < cashOutLevel_List.size() && i < cashOutNum_List.size())
      cashOutItemList[i]->InitData(cashOutLevel_List[i], cashOutNum_List[i]);
}

void ShareMainWindow::GotoLsitWindow() {
  engine::Engine& e = engine();
  sendScreenEvent(e, names::analytics::share::kListClick);
  ScreenHooks::of(e).click();
  // The event and the click come before this test, so a press without a login is counted and heard
  // too.
  if (!shareNet::loggedIn(e)) return shareNet::askLogin(e);
  if (parts.mgr) parts.mgr->show(parts.mgr->listWindow);
}

void ShareMainWindow::GotoShare() {
  engine::Engine& e = engine();
  sendScreenEvent(e, names::analytics::share::kInviteClick);
  ScreenHooks::of(e).click();
  if (!shareNet::loggedIn(e)) return shareNet::askLogin(e);
  // With no host bridge present the press ends here without an invitation.
  if (HostBridge* bridge = HostBridge::of(e).current) bridge->shareToWx();
}

void ShareMainWindow::Close() {
  ScreenHooks::of(engine()).click();
  if (parts.mgr) parts.mgr->hide(&gameObject());
}
