#include "core/Texts.h"
#include "scenes/LoadingScreen.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <utility>

#include "bridge/AdStrategy.h"
#include "bridge/HostBridge.h"
#include "core/GameSettings.h"
#include "core/Names.h"
#include "daily/DailyTables.h"
#include "economy/Player.h"
#include "economy/ServerClient.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "scenes/DayWatch.h"
#include "scenes/GameSettingAnswer.h"
#include "scenes/RecordStores.h"
#include "wallet/PayoutOutcomes.h"
#include "work/WorkTables.h"

LoadingScreen::Shared& LoadingScreen::of(engine::Engine& engine) { return engine.services().get<Shared>(); }

void LoadingScreen::awake() { of(engine()).current = this; }

void LoadingScreen::onDestroy() {
  if (Shared& shared = of(engine()); shared.current == this) shared.current = nullptr;
  if (settingsRequest_) ServerClient::of(engine()).cancel(settingsRequest_);
}

void LoadingScreen::start() {
  engine::Engine& e = engine();
  loadRecordStores(e);
  DailyTables::of(e).loading_jsonData(e.resources());
  WorkTables::of(e).loading_jsonData(e.resources());
  Texts::of(e).loading_jsonData(e.resources());
  GoToMap();
}

void LoadingScreen::GoToMap() {
  if (Background) Background->setActive(true);
  if (HostBridge* bridge = HostBridge::of(engine()).current) {
    bridge->statisticalYMEvents(names::analytics::loading::kStart, "1");
    bridge->askLanguage();
    if (Player::of(engine()).getNewPlayerGuide() == 0)
      bridge->statisticalYMEvents(names::analytics::loading::kNewStart, "1");
    Post_gameSetting();
  }
  askPayoutOutcomes(engine());
  setProgress(0);
  startRoutine(loadScene());
}

void LoadingScreen::Post_gameSetting() {
  // The answer comes at a later frame; onDestroy cancels it, so `this` is alive when it does.
  settingsAsked_ = engine().time().unscaledTime;
  settingsRequest_ = ServerClient::of(engine()).post(
      names::wire::op::kGameSetting, gameSettingArgs(GameSettings::of(engine())),
      [this](std::string text) {
        settingsRequest_ = 0;
        onGameSetting(text);
      },
      [this] {
        settingsRequest_ = 0;
        onGameSettingFailed();
      });
}

engine::Routine LoadingScreen::loadScene() {
  asyncOperation = engine().loadSceneAsync("game");
  asyncOperation->allowSceneActivation = false;
  while (!asyncOperation->isDone && asyncOperation->progress < 0.9f) {
    showProgress(asyncOperation->progress + 0.1f);
    spdlog::debug("Loading {}", asyncOperation->progress);
    co_await engine::nextFrame();
  }
  // The level scene starts after the server's day and ad tuning are in, but never waits for
  // them longer than kSettingsWait_s: then it goes on as without network. A quick answer (a
  // server nearby, a refused connection) is waited for on the spot, so that it is taken at the
  // same frame in every run and a replay meets the level scene where its recording did.
  ServerClient& net = ServerClient::of(engine());
  if (settingsRequest_) net.settle(settingsRequest_, kQuickAnswer);
  // An answer that came before the wait ran its callback at whatever frame it came; looking
  // only one frame after the wait makes the frame the scene goes on at the same either way.
  co_await engine::nextFrame();
  const engine::EngineConfig& config = engine().config();
  while (settingsRequest_ && engine().time().unscaledTime - settingsAsked_ < kSettingsWait_s) {
    // Headless frames run faster than the clock: each waits for the answer as long as it lasts,
    // so that the server gets its time in real time too.
    if (config.headless)
      net.settle(settingsRequest_, std::chrono::microseconds(static_cast<int64_t>(config.headlessFrameTime * 1e6)));
    showProgress(1);
    co_await engine::nextFrame();
  }
  if (settingsRequest_) {
    net.cancel(std::exchange(settingsRequest_, 0));
    spdlog::warn("request gameSetting failed: no answer within {} s; the game goes on with the device's date",
                 kSettingsWait_s);
    onGameSettingFailed();
  }
  setProgress(1);
  co_await engine::waitSeconds(0.1);
  if (HostBridge* bridge = HostBridge::of(engine()).current) {
    bridge->statisticalYMEvents(names::analytics::loading::kEnd, "1");
    if (Player::of(engine()).getNewPlayerGuide() == 0)
      bridge->statisticalYMEvents(names::analytics::loading::kNewEnd, "1");
  }
  asyncOperation->allowSceneActivation = true;
}

void LoadingScreen::onGameSetting(const std::string& text) {
  const GameSettingAnswer answer = readGameSettingAnswer(text);
  checkDay(engine(), answer);
  if (!answer.ignored.empty()) return;
  if (answer.game_setting) AdStrategy::of(engine()).applyGameSetting(*answer.game_setting);
}

void LoadingScreen::onGameSettingFailed() { checkDay(engine(), engine().clock().today(), DaySource::Device); }

void LoadingScreen::showProgress(float sceneLoad) {
  float answered = 1;
  if (settingsRequest_)
    answered = static_cast<float>(std::min(1.0, (engine().time().unscaledTime - settingsAsked_) / kSettingsWait_s));
  setProgress(0.9f * std::min(1.f, sceneLoad) + 0.1f * answered);
}

void LoadingScreen::setProgress(float value) {
  if (progress) progress->setFillAmount(value);
}
