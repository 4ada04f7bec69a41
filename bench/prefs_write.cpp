// Cost of a committed preference write (one SQLite WAL commit each) against a cached read.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Prefs.h"

namespace {

struct Store {
  Store() {
    char name[] = "/tmp/pellaro-bench-XXXXXX";
    dir = mkdtemp(name);
    prefs = std::make_unique<engine::Prefs>(dir / "prefs.sqlite");
  }
  ~Store() {
    prefs.reset();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
  std::unique_ptr<engine::Prefs> prefs;
};

void BM_SetInt(benchmark::State& state) {
  Store s;
  int i = 0;
  for (auto _ : state) s.prefs->setInt("Score7", ++i);
}
BENCHMARK(BM_SetInt);

// A record store writes its whole JSON text after every change.
void BM_SetRecordText(benchmark::State& state) {
  Store s;
  std::string record(static_cast<size_t>(state.range(0)), 'x');
  for (auto _ : state) {
    record[0] = static_cast<char>('a' + (record[0] - 'a' + 1) % 26);
    s.prefs->setString("ktGame_VELKO_UserData", record);
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SetRecordText)->Arg(2 << 10)->Arg(64 << 10);

// A credit: the balance and its history entry in one transaction.
void BM_TransactionPair(benchmark::State& state) {
  Store s;
  float cash = 0;
  for (auto _ : state) {
    s.prefs->transaction([&] {
      s.prefs->setFloat("cash", cash += 0.01f);
      s.prefs->setString("history", std::to_string(cash));
    });
  }
}
BENCHMARK(BM_TransactionPair);

void BM_GetInt(benchmark::State& state) {
  Store s;
  s.prefs->setInt("VELKO_OpenLevel", 12);
  const std::string key = "VELKO_OpenLevel";
  for (auto _ : state) benchmark::DoNotOptimize(s.prefs->getInt(key));
}
BENCHMARK(BM_GetInt);

}  // namespace
