/*
 * Connects the work screens to tips, video ads and analytics, each service being looked up from
 * the engine at the moment of the call. Without a bridge no tip is shown.
 */
#include "ui/WorkScreenHooks.h"

#include "bridge/AsMgr.h"
#include "core/Analytics.h"
#include "core/ktGameCommonData.h"
#include "engine/Engine.h"

WorkScreenHooks& WorkScreenHooks::of(engine::Engine& engine) { return engine.services().get<WorkScreenHooks>(); }

void showWorkTip(engine::Engine& engine, const std::string& text) {
  if (AsMgr* bridge = AsMgr::of(engine).ins; bridge && bridge->screens.ShowCommonNews)
    bridge->screens.ShowCommonNews(text);
}

void requestWorkVideo(engine::Engine& engine, const std::string& type, const std::string& typeCn, CallBack<> paid) {
  ktGameCommonData& common = ktGameCommonData::of(engine);
  common.video_Type = type;
  common.video_Type_cn = typeCn;
  // Without a bridge `paid` is dropped uncalled, though both type fields have already been written
  // by then.
  if (AsMgr* bridge = AsMgr::of(engine).ins) bridge->showVideoAd(std::move(paid));
}

void sendWorkEvent(engine::Engine& engine, const std::string& id, const std::string& value) {
  Analytics::of(engine).send(id, value);
}
