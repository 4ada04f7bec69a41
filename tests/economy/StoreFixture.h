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
#include "engine/Prefs.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "work/KtGameWorkData.h"


// A preference file in a fresh folder, a fixed clock, and the record stores loaded from it.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ktGameCommonData::reset();
    ktGameData::unload();
    KtGameWorkData::isDataUpdate = false;
    KtGameWorkData::maxFreeTime = 3;
    setDate("2024-03-05 10:00:00");
    open();
  }

  void setDate(const std::string& dateTime) {
    clock.setFixed(std::chrono::system_clock::time_point(*engine::Clock::parseDateTime(dateTime)));
  }
  void open() { prefs = std::make_unique<engine::Prefs>(dir.path() / "prefs.sqlite"); }
  void load() { ktGameData::loading_UserData(*prefs, clock); }
  // A new process on the same file.
  void restart() {
    prefs.reset();
    ktGameData::unload();
    open();
    load();
  }
  // An empty preference file, as on a new install.
  void fresh() {
    prefs.reset();
    ktGameData::unload();
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove_all(entry);
    open();
  }
  std::string stored(const std::string& key) const { return prefs->getString(key, "<absent>"); }
  RecordJson storedJson(const std::string& key) const { return RecordJson::parse(prefs->getString(key)); }

  TempDir dir;
  engine::Clock clock;
  std::unique_ptr<engine::Prefs> prefs;
};
