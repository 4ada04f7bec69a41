#pragma once
#include "engine/Component.h"
#include "engine/WeakRef.h"

// The work canvas of the level scene: its six windows, and the work clock while the canvas
// exists. When it starts, every window is hidden, the clock makes up for the time it did not
// run and starts ticking, and a new day's reset runs; the windows come up from the wallet
// button. One per level scene, published as of(engine).current.
class WorkCanvasManager : public engine::Component, public engine::Referable {
 public:
  struct Shared {
    WorkCanvasManager* current = nullptr;
  };
  static Shared& of(engine::Engine& engine);
  // Whether a work window is showing (the pre-play banner waits while one is).
  static bool isOpen(engine::Engine& engine);

  engine::GameObject* MainWindow = nullptr;
  engine::GameObject* WorkingWindow = nullptr;
  engine::GameObject* missionWindow = nullptr;
  engine::GameObject* getMoneyWindow = nullptr;
  engine::GameObject* levelUPWindow = nullptr;
  engine::GameObject* levelUPAni = nullptr;
  bool isStartTime = false;  // the work clock ticks
  // The windows' common parent, with the dim behind them that takes the level's touches:
  // active exactly while a window shows, so to the popups it is the work screen as one popup.
  engine::GameObject* windows = nullptr;

  // The wallet button's entry.
  void ShowMainWindow();
  void show(engine::GameObject* window);
  void hide(engine::GameObject* window);
  bool anyWindowShown() const;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void refreshWindows();
  void pause(bool paused);
  void startClock();
  void stopClock();
  int pauseSubscription_ = 0;
};
