#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
struct SceneLoad;
class Image;
}  // namespace engine

// The first scene's one component: brings every record store into memory, asks the game server
// for the remote settings and its date, runs the day check, and meanwhile loads the "game"
// scene in the background behind a progress bar.
class LoadingScreen : public engine::Component {
 public:
  struct Shared {
    LoadingScreen* current = nullptr;
  };
  static Shared& of(engine::Engine& engine);

  std::shared_ptr<engine::SceneLoad> asyncOperation;
  engine::GameObject* Background = nullptr;
  engine::Image* progress = nullptr;  // fill 0..1; the bar is optional

  void awake() override;
  void start() override;
  void onDestroy() override;

  // Starts the game scene (the name is historical: the map is not on the start-up path).
  void GoToMap();
  void Post_gameSetting();
  engine::Routine loadScene();

  // The settings request's answer and failure.
  void onGameSetting(const std::string& text);
  void onGameSettingFailed();

  // How long the level scene waits for the settings answer (real time) before it goes on as
  // without network.
  static constexpr double kSettingsWait_s = 10;
  // How long the main thread waits on the spot for an answer that is nearly there.
  static constexpr std::chrono::milliseconds kQuickAnswer{250};

 private:
  // The bar: nine tenths for the scene load, one tenth for the settings answer.
  void showProgress(float sceneLoad);
  void setProgress(float value);

  std::uint64_t settingsRequest_ = 0;  // the request still waiting for its answer
  double settingsAsked_ = 0;           // real time when it was sent
};
