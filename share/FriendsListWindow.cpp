/*
 * Fills two windows with invitation rows. The friends list draws what it kept from the last
 * answer, then asks the server and draws again; the news window shows the list already in
 * ShareStore and sends no request. Both close through the manager's hide.
 */
#include "share/FriendsListWindow.h"

#include <string>

#include "core/Names.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "share/FriendRow.h"
#include "share/ShareCanvasManager.h"
#include "share/ShareNet.h"
#include "ui/ScreenHooks.h"

void fillInvitationRows(engine::Engine& engine, ListRows& rows, const std::vector<InvitedFriend>& list) {
  const std::vector<engine::GameObject*> shown = rows.show(engine, list.size());
  // The loop counts rows, not friends, so fewer rows than friends is handled, but rows.show must
  // not return more than it was asked for.
  for (std::size_t i = 0; i < shown.size(); ++i)
    if (auto* row = shown[i]->getComponent<FriendRow>()) row->setData(list[i]);
}

void FriendsListWindow::onEnable() {
  engine::Engine& e = engine();
  // Drawn before the login test, so a player who is not logged in still sees the kept numbers.
  draw();
  if (!shareNet::loggedIn(e)) return;
  namespace field = names::wire::field;
  shareNet::postForData(
      e, names::wire::op::kUserInvite, [self = engine::WeakRef<FriendsListWindow>(this)](const nlohmann::json& data) {
        FriendsListWindow* w = self.get();
        // The window may be destroyed before the answer arrives.
        if (!w) return;
        w->s_num = shareNet::readInt(data, field::kSuccessNum);
        w->f_num = shareNet::readInt(data, field::kUnSuccess);
        w->invitationList = shareNet::readInvitations(data);
        w->draw();
      });
}

void FriendsListWindow::draw() {
  if (parts.lbSuccess) parts.lbSuccess->text = std::to_string(s_num);
  if (parts.lbFail) parts.lbFail->text = std::to_string(f_num);
  fillInvitationRows(engine(), parts.rows, invitationList);
}

void FriendsListWindow::Close() {
  ScreenHooks::of(engine()).click();
  if (parts.mgr) parts.mgr->hide(&gameObject());
}

void ShareNewsWindow::onEnable() {
  fillInvitationRows(engine(), parts.rows, ShareStore::of(engine()).tmpShowList);
}

void ShareNewsWindow::Close() {
  ScreenHooks::of(engine()).click();
  if (parts.mgr) parts.mgr->hide(&gameObject());
}
