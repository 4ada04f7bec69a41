#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "share/ShareStore.h"
#include "ui/ListRows.h"

namespace engine {
class Text;
}
class ShareCanvasManager;

// The friends list: how many invitations succeeded and how many not, and one row per invited
// friend. Each time it opens it draws what it has and asks the server again.
class FriendsListWindow : public engine::Component, public engine::Referable {
 public:
  struct Parts {
    ShareCanvasManager* mgr = nullptr;
    engine::Text* lbSuccess = nullptr;
    engine::Text* lbFail = nullptr;
    ListRows rows;  // every friend; the list scrolls past the 7 it has room for
  } parts;

  static constexpr const char* ItemTemplate = "Share/Item/share_listItem";

  int s_num = 0;
  int f_num = 0;
  std::vector<InvitedFriend> invitationList;

  void draw();
  void Close();
  void onEnable() override;
};

// The news window: the invitations the last check found new, one row each.
class ShareNewsWindow : public engine::Component {
 public:
  struct Parts {
    ShareCanvasManager* mgr = nullptr;
    ListRows rows;  // scrolls past the 4 it has room for
  } parts;

  void Close();
  void onEnable() override;
};

// Fills rows from the row template, one per invitation.
void fillInvitationRows(engine::Engine& engine, ListRows& rows, const std::vector<InvitedFriend>& list);
