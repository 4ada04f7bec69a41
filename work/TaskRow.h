#pragma once
#include "engine/Component.h"

namespace engine {
class Text;
}
class WorkCanvasManager;

// One daily task of the tasks window: its text and reward, and its progress button (the way
// to where the task is done), its collect button, or the mark of a task collected today.
class TaskRow : public engine::Component {
 public:
  struct Parts {
    engine::Text* LbTips = nullptr;       // the task's text
    engine::Text* lbWalletNum = nullptr;  // "+" + reward
    engine::Text* lbDoingText = nullptr;  // progress on the running button
    engine::GameObject* btnDoing = nullptr;
    engine::GameObject* btnPass = nullptr;  // collected today
    engine::GameObject* btnGet = nullptr;
  };
  Parts parts;
  WorkCanvasManager* mgr = nullptr;  // handed over by the tasks window

  int ID = -1;
  int maxTime = 0;
  int walletNum = 0;
  bool isUpdate = false;  // task 0 counting up on screen

  void InitItem(int id);
  void Doing();
  void Get();

  void update() override;
};
