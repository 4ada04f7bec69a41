#pragma once
#include "engine/Component.h"
#include "engine/WeakRef.h"

namespace engine {
class GameObject;
}

// The share canvas of the level scene: the invitations' main window, the friends list, the
// news window and the cross-promotion panel. When it is enabled and the player is logged in it
// asks for the invitations; any not announced before open the news window, once each (the
// announced list is stored after each check, so a restart does not announce them again).
// It fills the share opener of FeatureWindows while it exists. One per level scene, as of(engine).current.
class ShareCanvasManager : public engine::Component, public engine::Referable {
 public:
  struct Shared {
    ShareCanvasManager* current = nullptr;
  };
  static Shared& of(engine::Engine& engine);

  engine::GameObject* MainWindow = nullptr;
  engine::GameObject* listWindow = nullptr;
  engine::GameObject* newsWindow = nullptr;
  engine::GameObject* crossPromotionWindow = nullptr;
  // The windows' common parent with the dim behind them: active while a window shows.
  engine::GameObject* windows = nullptr;
  bool isShowNewsWindow = false;

  void ShowMainWindow();
  void ShowCrossPromotionWindow(int id);
  void show(engine::GameObject* window);
  void hide(engine::GameObject* window);
  bool anyWindowShown() const;

  void awake() override;
  void onEnable() override;
  void onDestroy() override;

 private:
  void refreshWindows();
};
