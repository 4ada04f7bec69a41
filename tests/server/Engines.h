#pragma once
// Tests that run on both storage engines take the engine as their parameter.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "tests/server/PgCluster.h"

enum class Engine { Sqlite, Postgres };

inline void PrintTo(Engine engine, std::ostream* os) { *os << (engine == Engine::Sqlite ? "Sqlite" : "Postgres"); }

inline std::string engineName(const ::testing::TestParamInfo<Engine>& info) { return ::testing::PrintToString(info.param); }

// Where a test's database lives: a file in dir, or a fresh PostgreSQL database. Empty, with the
// reason, when PostgreSQL is not installed.
struct TestDatabase {
  std::string where;
  std::string skipReason;
};

inline TestDatabase testDatabase(Engine engine, const std::filesystem::path& dir) {
  if (engine == Engine::Sqlite) return {(dir / "server.sqlite").string(), ""};
  if (auto url = PgCluster::freshDatabase()) return {*url, ""};
  return {"", PgCluster::unavailableReason()};
}

#define PELLARO_ENGINES(suite) INSTANTIATE_TEST_SUITE_P(Engines, suite, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName)
