/*
 * Fills the friends list and the news window with invitation rows through one shared function. The
 * friends list draws the values it holds, then asks the server and draws again when the answer
 * arrives. The news window makes no request: it shows tmpShowList as it stands when the window is
 * enabled, so that list must be filled beforehand.
 */
#include "share/ShareListWindow.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "share/CanvasShareMgr.h"
#include "share/ShareNet.h"
#include "share/share_listItem.h"
#include "ui/WorkScreenHooks.h"

void fillInvitationRows(engine::Engine& engine, WorkRows& rows, const std::vector<invitationData>& list,
                        std::size_t most) {
  // With 10 invitations and room for 7, seven rows are asked for and show the first seven in list
  // order. Row i takes list[i], so there must not be more rows than invitations.
  const std::vector<engine::GameObject*> shown = rows.show(engine, std::min(list.size(), most));
  for (std::size_t i = 0; i < shown.size(); ++i)
    if (auto* row = shown[i]->getComponent<share_listItem>()) row->setData(list[i]);
}

void ShareListWindow::onEnable() {
  engine::Engine& e = engine();
  draw();
  if (!shareNet::loggedIn(e)) return;
  shareNet::postForData(e, "userInvite", [self = engine::WeakRef<ShareListWindow>(this)](const nlohmann::json& data) {
    // The window may be gone by the time the answer comes; the weak reference then gives null and
    // the answer is dropped.
    ShareListWindow* w = self.get();
    if (!w) return;
    w->s_num = shareNet::readInt(data, "success_num");
    w->f_num = shareNet::readInt(data, "un_success");
    w->invitationList = shareNet::readInvitations(data);
    w->draw();
  });
}

void ShareListWindow::draw() {
  if (parts.lbSuccess) parts.lbSuccess->text = std::to_string(s_num);
  if (parts.lbFail) parts.lbFail->text = std::to_string(f_num);
  fillInvitationRows(engine(), parts.rows, invitationList, parts.maxRows);
}

void ShareListWindow::Close() {
  WorkScreenHooks::of(engine()).click();
  if (parts.mgr) parts.mgr->hide(&gameObject());
}

void Share_NewsWindow::onEnable() {
  fillInvitationRows(engine(), parts.rows, ktGameShareData::of(engine()).tmpShowList, parts.maxRows);
}

void Share_NewsWindow::Close() {
  WorkScreenHooks::of(engine()).click();
  if (parts.mgr) parts.mgr->hide(&gameObject());
}
