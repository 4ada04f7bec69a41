#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "share/ktGameShareData.h"
#include "ui/WorkRows.h"

namespace engine {
class Text;
}
class CanvasShareMgr;

// The friends list: how many invitations succeeded and how many not, and one row per invited
// friend. Each time it opens it draws what it has and asks the server again.
class ShareListWindow : public engine::Component, public engine::Referable {
 public:
  struct Parts {
    CanvasShareMgr* mgr = nullptr;
    engine::Text* lbSuccess = nullptr;
    engine::Text* lbFail = nullptr;
    WorkRows rows;
    std::size_t maxRows = 7;  // the rows the window has room for
  } parts;

  static constexpr const char* ItemTemplate = "Share/Item/share_listItem";

  int s_num = 0;
  int f_num = 0;
  std::vector<invitationData> invitationList;

  void draw();
  void Close();
  void onEnable() override;
};

// The news window: the invitations the last check found new, one row each.
class Share_NewsWindow : public engine::Component {
 public:
  struct Parts {
    CanvasShareMgr* mgr = nullptr;
    WorkRows rows;
    std::size_t maxRows = 4;
  } parts;

  void Close();
  void onEnable() override;
};

// Fills rows from the row template, one per invitation, the first `most` of them.
void fillInvitationRows(engine::Engine& engine, WorkRows& rows, const std::vector<invitationData>& list,
                        std::size_t most);
