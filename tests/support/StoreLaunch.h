#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include "core/Analytics.h"
#include "core/GameSettings.h"
#include "core/RecordJson.h"
#include "economy/Player.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "scenes/RecordStores.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "work/WorkStore.h"

// A headless engine on a fresh data folder with a fixed clock, whose record stores load from it.
// restart() is a new process on the same folder: a new engine, so nothing carries over but the file.
class StoreLaunch : public ::testing::Test {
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
    cfg.resourcesDir = resourcesDir;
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
  // A value, or rows as the JSON array they read as (the wallet history).
  std::string stored(const std::string& key) const {
    if (prefs->hasKey(key)) return prefs->getString(key, "<absent>");
    return prefs->rowsText(key).value_or("<absent>");
  }

  // A row written straight into the closed file as another program might leave it, `columns`
  // being "kind, ival, fval, tval" in SQL; the engine opens the file again afterwards.
  void storeRaw(const std::string& key, const std::string& columns) {
    engine.reset();
    sqlSession([&](sqlite3* db) {
      const std::string sql = "INSERT OR REPLACE INTO prefs VALUES(" + quoted(key) + ", " + columns + ")";
      ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    });
    open();
  }
  // A row of the file as "kind|ival|fval|tval" in SQL literals, or "<absent>".
  std::string rawRow(const std::string& key) {
    std::string row = "<absent>";
    sqlSession([&](sqlite3* db) {
      const std::string sql = "SELECT quote(kind) || '|' || quote(ival) || '|' || quote(fval) || '|' || quote(tval) "
                              "FROM prefs WHERE key = " + quoted(key);
      sqlite3_stmt* st = nullptr;
      ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK);
      if (sqlite3_step(st) == SQLITE_ROW) row = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      sqlite3_finalize(st);
    });
    return row;
  }
  RecordJson storedJson(const std::string& key) const { return RecordJson::parse(stored(key)); }

  engine::Engine& eng() { return *engine; }
  Player& data() { return Player::of(*engine); }
  GameSettings& common() { return GameSettings::of(*engine); }
  WorkStore& work() { return WorkStore::of(*engine); }

  static std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
  }
  template <class Fn>
  void sqlSession(Fn&& fn) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / engine::Prefs::defaultFileName()).c_str(), &db), SQLITE_OK);
    fn(db);
    sqlite3_close(db);
  }

  TempDir dir;
  std::optional<std::filesystem::path> resourcesDir;  // default: the project's resources
  std::chrono::system_clock::time_point now;
  std::unique_ptr<engine::Engine> engine;
  engine::Prefs* prefs = nullptr;
};

// A StoreLaunch whose stores are loaded before each test, collecting the analytics events sent.
class LoadedStoreLaunch : public StoreLaunch {
 protected:
  void SetUp() override {
    StoreLaunch::SetUp();
    load();
    Analytics::of(eng()).sink = [this](const std::string& id, const std::string& value) { events.emplace_back(id, value); };
  }
  void TearDown() override { Analytics::of(eng()).sink = nullptr; }
  UserRecord storedUser() { return Player::userFormat().read(storedJson("ktGame_VELKO_UserData")); }

  std::vector<std::pair<std::string, std::string>> events;
};
