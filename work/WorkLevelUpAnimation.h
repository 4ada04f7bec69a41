#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"
#include "work/WorkWindows.h"

namespace engine {
class SkeletonAnimation;
}
class WorkCanvasManager;

// The experience animation: grants the points on offer at once, then fills the bar over one
// second, stepping through every level it crosses, with a burst; two seconds later it gives
// way to the level-up window when a level was gained, else to the main window.
class WorkLevelUpAnimation : public engine::Component {
 public:
  static inline const char* const AnimationName = "newAnimation";

  struct Parts {
    WorkCanvasManager* mgr = nullptr;
    WorkLevelView view;
    engine::SkeletonAnimation* ani = nullptr;
  };
  Parts parts;

  int level = 0;
  int LevelUpExp = 0;   // threshold of the shown level
  int oldLevelExp = 0;  // threshold of the level below, 0 at level 0
  int nowExp = 0;
  int addWalletNum = 0;  // points added per frame
  int addTime = 0;       // frames
  float runTime = 1.0f;
  float nowTime = 0;
  bool isLevelUp = false;
  bool isUpdata = false;

  void onEnable() override;
  void update() override;

 private:
  void takeLevel(int shown);
  void draw() const;
  engine::Routine finish();
  int levelBefore_ = 0;
  bool aniPlayed_ = false;
};
