#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/WeakRef.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class CanvasShareMgr;
class ShareTixianItem;

// The share canvas's main window: the friendship level, its points and bar, the cash-out
// tiers, the invite and friends-list buttons. Each time it opens it draws what is known and,
// when logged in, asks for the standing again and draws the answer.
class Share_MainWindow : public engine::Component, public engine::Referable {
 public:
  struct Parts {
    CanvasShareMgr* mgr = nullptr;
    engine::Text* lbLevel = nullptr;      // the level as a bare number
    engine::Text* lbLevelName = nullptr;  // the level and "级"
    engine::Text* lbExp = nullptr;        // "友情值:" Exp "/" NextExp
    engine::Text* lbNeed = nullptr;       // NextExp - Exp
    engine::Image* expBar = nullptr;
  } parts;

  // Set by the layout from the tier table, one entry per tier in the same order.
  std::vector<int> tixianLevel_List;
  std::vector<int> tixianNum_List;
  std::vector<ShareTixianItem*> tixianItemList;

  void GotoLsitWindow();
  void GotoShare();
  void Close();
  void draw();

  void onEnable() override;
};
