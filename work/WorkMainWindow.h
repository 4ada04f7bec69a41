#pragma once
#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "work/WorkWindows.h"

namespace engine {
class Text;
class Image;
}  // namespace engine
class WorkCanvasManager;

// The work system's main window: the wallet level and its bar, free money with its growing
// wait, video money with its daily limit, and the ways to the jobs, the tasks and the cash-out.
class WorkMainWindow : public engine::Component, public engine::Referable {
 public:
  struct Parts {
    WorkCanvasManager* mgr = nullptr;
    WorkLevelView level;
    engine::Text* lbFreeTime = nullptr;   // free uses left today
    engine::Text* lbVideoTime = nullptr;  // video uses left today
    engine::Text* lbFreeWait = nullptr;   // the wait before the next free money
    engine::GameObject* freeRedPoint = nullptr;
    engine::GameObject* missionRedPoint = nullptr;
    engine::GameObject* workRedPoint = nullptr;
  };
  Parts parts;

  // Every text of the window; also every frame, since the jobs and tasks windows open above it
  // and points may change meanwhile.
  void UpdataData();

  void GotoWorking();
  void GotoMission();
  void GotoCashOut();
  void FreeMoney();
  void VideoMoney();
  // Back to the level.
  void Close();

  void onEnable() override;
  void update() override;

 private:
  void refreshWait();
  bool tasksReady();
  bool jobsReady();
};
