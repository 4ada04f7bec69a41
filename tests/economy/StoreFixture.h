#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include "core/RecordJson.h"
#include "core/ktGameCommonData.h"
#include "economy/ktGameData.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "flow/RecordStores.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "work/KtGameWorkData.h"

// A headless engine on a fresh data folder with a fixed clock, whose record stores load from it.
// restart() is a new process on the same folder: a new engine, so nothing carries over but the file.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setDate("2024-03-05 10:00:00");
    open();
  }

  void setDate(const std::string& dateTime) {
    now = std::chrono::system_clock::time_point(*engine::Clock::parseDateTime(dateTime));
    if (engine) engine->clock().setFixed(now);
  }
  void open() {
    engine::EngineConfig cfg;
    cfg.dataDir = dir.path();
    cfg.headless = true;
    engine = std::make_unique<engine::Engine>(cfg);
    engine->clock().setFixed(now);
    prefs = &engine->prefs();
  }
  void load() { loadRecordStores(*engine); }
  void restart() {
    engine.reset();
    open();
    load();
  }
  // An empty preference file, as on a new install.
  void fresh() {
    engine.reset();
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove_all(entry);
    open();
  }
  std::string stored(const std::string& key) const { return prefs->getString(key, "<absent>"); }
  RecordJson storedJson(const std::string& key) const { return RecordJson::parse(prefs->getString(key)); }

  engine::Engine& eng() { return *engine; }
  ktGameData& data() { return ktGameData::of(*engine); }
  ktGameCommonData& common() { return ktGameCommonData::of(*engine); }
  KtGameWorkData& work() { return KtGameWorkData::of(*engine); }

  TempDir dir;
  std::chrono::system_clock::time_point now;
  std::unique_ptr<engine::Engine> engine;
  engine::Prefs* prefs = nullptr;
};
