#include "scenes/DayWatch.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "bridge/HostBridge.h"
#include "core/GameSettings.h"
#include "core/Names.h"
#include "economy/Player.h"
#include "economy/ServerClient.h"
#include "engine/AppEvents.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "scenes/GameSettingAnswer.h"
#include "scenes/LoadingScreen.h"
#include "scenes/RecordStores.h"
#include "wallet/PayoutOutcomes.h"

void checkDay(engine::Engine& engine, const std::string& today, DaySource source) {
  if (Player::of(engine).getNewPlayerGuide() == 0) DayStamp::writeFirstStamp(engine, today);
  if (startsNewDay(engine, today, source))
    if (HostBridge* bridge = HostBridge::of(engine).current) bridge->UploadforNewplay();
}

void checkDay(engine::Engine& engine, const GameSettingAnswer& answer) {
  if (!answer.ignored.empty()) {
    spdlog::warn("request gameSetting: {}; the answer is ignored", answer.ignored);
    return;
  }
  if (answer.seconds)
    checkDay(engine, engine::Clock::localDateFromUnixSeconds(*answer.seconds), DaySource::Server);
  if (!answer.badTime.empty()) spdlog::warn("request gameSetting: {}; no day check", answer.badTime);
}

void DayWatch::start() { ask(); }

void DayWatch::onEnable() {
  engine::AppEvents& app = engine().appEvents();
  pauseSubscription_ = app.OnApplicationPause.subscribe([this](bool paused) {
    if (!paused) ask();
  });
  focusSubscription_ = app.OnApplicationFocus.subscribe([this](bool focused) {
    if (focused) ask();
  });
}

void DayWatch::onDisable() {
  engine::AppEvents& app = engine().appEvents();
  app.OnApplicationPause.unsubscribe(pauseSubscription_);
  app.OnApplicationFocus.unsubscribe(focusSubscription_);
  pauseSubscription_ = focusSubscription_ = 0;
}

void DayWatch::onDestroy() {
  if (request_) ServerClient::of(engine()).cancel(std::exchange(request_, 0));
}

void DayWatch::ask() {
  // As in the loading scene, the day is checked where a host runs the game.
  if (request_ || !HostBridge::of(engine()).current) return;
  askPayoutOutcomes(engine());
  ServerClient& net = ServerClient::of(engine());
  // onDestroy cancels the question, so `this` is alive when its answer comes.
  request_ = net.post(
      names::wire::op::kGameSetting, gameSettingArgs(GameSettings::of(engine())),
      [this](std::string text) {
        request_ = 0;
        checkDay(engine(), readGameSettingAnswer(text));
      },
      [this] {
        request_ = 0;
        checkDay(engine(), engine().clock().today(), DaySource::Device);
      });
  // A quick answer (a server nearby, a refused connection) is taken at the next frame in every
  // run, so that a replay meets the new day where its recording did.
  net.settle(request_, LoadingScreen::kQuickAnswer);
}
