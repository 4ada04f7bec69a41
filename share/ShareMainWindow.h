#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/WeakRef.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class ShareCanvasManager;
class FriendshipCashOutTier;

// The share canvas's main window: the friendship level, its points and bar, the cash-out
// tiers, the invite and friends-list buttons. Each time it opens it draws what is known and,
// when logged in, asks for the standing again and draws the answer.
class ShareMainWindow : public engine::Component, public engine::Referable {
 public:
  struct Parts {
    ShareCanvasManager* mgr = nullptr;
    engine::Text* lbLevel = nullptr;      // the level as a bare number
    engine::Text* lbLevelName = nullptr;  // the level and "级"
    engine::Text* lbExp = nullptr;        // "友情值:" Exp "/" NextExp
    engine::Text* lbNeed = nullptr;       // NextExp - Exp
    engine::Image* expBar = nullptr;
  } parts;

  // Set by the layout from the tier table, one entry per tier in the same order.
  std::vector<int> cashOutLevel_List;
  std::vector<int> cashOutNum_List;
  std::vector<FriendshipCashOutTier*> cashOutItemList;

  void GotoLsitWindow();
  void GotoShare();
  void Close();
  void draw();

  void onEnable() override;
};
