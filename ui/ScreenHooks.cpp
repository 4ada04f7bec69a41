/*
 * Gives screens short calls to the host bridge and to analytics, so they need not look up either.
 */
#include "ui/ScreenHooks.h"

#include "bridge/HostBridge.h"
#include "core/Analytics.h"
#include "core/GameSettings.h"
#include "engine/Engine.h"

ScreenHooks& ScreenHooks::of(engine::Engine& engine) { return engine.services().get<ScreenHooks>(); }

void showScreenTip(engine::Engine& engine, const std::string& text) {
  // The text is dropped when no bridge is live or its tip hook is empty.
  if (HostBridge* bridge = HostBridge::of(engine).current; bridge && bridge->screens.ShowCommonNews)
    bridge->screens.ShowCommonNews(text);
}

void requestScreenVideo(engine::Engine& engine, const std::string& type, const std::string& typeCn, CallBack<> paid) {
  GameSettings& common = GameSettings::of(engine);
  // The labels sit in shared settings, so each request overwrites the last, even without a bridge.
  common.video_Type = type;
  common.video_Type_cn = typeCn;
  if (HostBridge* bridge = HostBridge::of(engine).current) bridge->showVideoAd(std::move(paid));
}

void sendScreenEvent(engine::Engine& engine, const std::string& id, const std::string& value) {
  Analytics::of(engine).send(id, value);
}
