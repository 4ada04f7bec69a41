// Cost of one credit (the balance and its history entry, written in one preference
// transaction) as the wallet history grows, and the memory the credits add.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>

#include <filesystem>
#include <random>
#include <vector>

#include "economy/CashCredit.h"
#include "economy/Player.h"
#include "economy/WalletHistory.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"

namespace {

// Resident memory now, in KiB.
long rssKb() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void BM_CreditWithHistory(benchmark::State& state) {
  const auto entries = static_cast<int>(state.range(0));
  std::random_device rd;
  auto dir = std::filesystem::temp_directory_path() / ("pellaro-bench-ledger-" + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  {
    engine::EngineConfig cfg;
    cfg.dataDir = dir;
    cfg.headless = true;
    engine::Engine eng(cfg);
    eng.clock().setFixed(std::chrono::system_clock::time_point(*engine::Clock::parseDateTime("2024-03-05 10:00:00")));
    engine::Prefs& prefs = eng.prefs();

    // The history as earlier versions stored it, whole: the load moves it into the current form.
    {
      std::vector<WalletEntry> history;
      for (int i = 0; i < entries; ++i)
        history.push_back({0.01f * static_cast<float>(i % 140 + 1), "Bubble red envelope", "2024-03-05 10:00:00"});
      const RecordFormat<std::vector<WalletEntry>>& format = WalletHistory::format();
      prefs.setString(format.key, format.text(history));
    }
    Player::of(eng).load();
    WalletHistory& wallet = WalletHistory::of(eng);
    wallet.load();

    const long rssBefore = rssKb();
    for (auto _ : state) CashCredit::credit(eng, 0.25f, "Clearance red envelope");

    state.counters["history_entries"] = static_cast<double>(wallet.myWalleData().size());
    // Memory the credits added beyond the loaded history.
    state.counters["rss_growth_kb"] = static_cast<double>(rssKb() - rssBefore);
  }
  std::filesystem::remove_all(dir);
}

// A fixed iteration count keeps the history close to the size under test.
BENCHMARK(BM_CreditWithHistory)
    ->Arg(0)->Arg(100)->Arg(1000)->Arg(10000)->Arg(200000)->Arg(1000000)
    ->Iterations(100)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
