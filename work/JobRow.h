#pragma once
#include "engine/Component.h"

namespace engine {
class Text;
class Image;
}  // namespace engine
class WorkCanvasManager;

// One job of the jobs window: its length, its reward, and one of three buttons: start it,
// the running job with its time left, or collect the finished job.
class JobRow : public engine::Component {
 public:
  struct Parts {
    engine::Text* lbTips = nullptr;       // "Work" + minutes + " minutes"
    engine::Text* lbWalletNum = nullptr;  // "+" + reward
    engine::Text* lbTimeNum = nullptr;    // time left of the running job
    engine::Image* icon = nullptr;
    engine::GameObject* btnPlay = nullptr;
    engine::GameObject* btnDoing = nullptr;
    engine::GameObject* btnGet = nullptr;
  };
  Parts parts;
  WorkCanvasManager* mgr = nullptr;  // handed over by the jobs window

  int ID = -1;
  int walletNum = 0;
  bool isUpdata = false;  // shows its job running

  void InitItem(int id);
  void PlayWork();
  void Doing();
  void Get();

  void update() override;

 private:
  enum class State { Play, Doing, Get };
  void show(State state);
};
