#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "economy/CashCredit.h"
#include "economy/WalletHistory.h"
#include "engine/Random.h"
#include "tests/support/StoreLaunch.h"

namespace {

// The balance the history accounts for, credited the way addCash does it.
float replay(const std::vector<WalletEntry>& history) {
  float cash = 0.f;
  for (const auto& e : history)
    cash = static_cast<float>(std::nearbyint((static_cast<double>(cash) + e.amount) * 1000.0) / 1000.0);
  return cash;
}

// Credits red packets into `file` until killed, one byte down `done` after each completed credit.
[[noreturn]] void creditForever(const std::filesystem::path& dataDir, int done, uint64_t seed) {
  engine::EngineConfig cfg;
  cfg.dataDir = dataDir;
  cfg.headless = true;
  engine::Engine eng(cfg);
  eng.clock().setFixed(std::chrono::system_clock::time_point(*engine::Clock::parseDateTime("2024-03-05 10:00:00")));
  loadRecordStores(eng);
  Player& data = Player::of(eng);
  engine::Random random(seed);
  for (int i = 0; i < 1000000; ++i) {
    float amount = data.capBalance(data.calculationCash(random));
    CashCredit::credit(eng, amount, i % 2 ? "Bubble red envelope" : "泡泡红包");
    char byte = 'x';
    if (::write(done, &byte, 1) != 1) break;
  }
  ::_exit(0);
}

using LedgerCrash = StoreLaunch;

TEST_F(LedgerCrash, AKilledRunOfCreditsAlwaysLeavesTheBalanceTheHistoryAccountsFor) {
  // Kill points: after a number of completed credits, then a varying stretch of busy work so
  // the kill lands at different places inside the credit in progress.
  const std::pair<int, int> killPoints[] = {{1, 0},      {2, 3000},   {3, 20000},  {5, 60000},
                                            {8, 120000}, {13, 7000},  {21, 40000}, {34, 90000},
                                            {55, 1500},  {89, 30000}, {144, 75000}, {233, 150000}};
  for (auto [killAfter, spin] : killPoints) {
    SCOPED_TRACE(testing::Message() << killAfter << " credits, spin " << spin);
    fresh();
    engine.reset();  // the child has the file to itself

    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      creditForever(dir.path(), pipeFds[1], static_cast<uint64_t>(killAfter));
    }
    ::close(pipeFds[1]);
    int completed = 0;
    char buffer[64];
    while (completed < killAfter) {
      ssize_t n = ::read(pipeFds[0], buffer, std::min<size_t>(sizeof buffer, static_cast<size_t>(killAfter - completed)));
      ASSERT_GT(n, 0) << "the crediting process ended early";
      completed += static_cast<int>(n);
    }
    volatile int work = 0;
    for (int i = 0; i < spin; ++i) work = work + 1;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    open();
    load();
    const auto& history = WalletHistory::of(eng()).myWalleData();
    EXPECT_GE(static_cast<int>(history.size()), completed) << "a completed credit was lost";
    EXPECT_EQ(data().getCash(), replay(history));
    EXPECT_GT(data().getCash(), 0.f);
  }
}

// A whole stored history moving into rows is one transaction: a kill at any moment leaves every
// entry once, in order, and the next load finishes the move. The kills land around the time an
// unkilled load takes, where the move is written (the load's time varies with the machine's).
TEST_F(LedgerCrash, AKilledMoveOfAWholeHistoryIntoRowsLosesNothing) {
  constexpr int kEntries = 30000;
  std::string whole = "[";
  for (int i = 0; i < kEntries; ++i)
    whole += (i ? "," : "") + std::string(R"({"cashNum":0.01,"type":"e)") + std::to_string(i) + R"(","DataTime":"2024-03-05 10:00:00"})";
  whole += "]";
  // Loads the stores in a child, killed `killAfter` after it starts (never, when negative);
  // returns how long it ran.
  auto loadInChild = [&](std::chrono::microseconds killAfter) {
    fresh();
    prefs->setString("ktGame_VELKO_UserData_WalletDataList", whole);
    engine.reset();
    int pipeFds[2];
    EXPECT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(pipeFds[0]);
      char byte = 'x';
      if (::write(pipeFds[1], &byte, 1) != 1) ::_exit(1);
      open();
      load();
      ::_exit(0);
    }
    ::close(pipeFds[1]);
    char byte = 0;
    EXPECT_EQ(::read(pipeFds[0], &byte, 1), 1);
    ::close(pipeFds[0]);
    const auto started = std::chrono::steady_clock::now();
    if (killAfter.count() >= 0) {
      std::this_thread::sleep_for(killAfter);
      ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  };
  const std::chrono::microseconds whole_load = loadInChild(std::chrono::microseconds(-1));
  int moved = 0;
  for (double at : {0.3, 0.5, 0.7, 0.8, 0.9, 1.0, 1.1, 1.3}) {
    SCOPED_TRACE(testing::Message() << "killed at " << at << " of " << whole_load.count() << " us");
    loadInChild(std::chrono::microseconds(static_cast<int64_t>(whole_load.count() * at)));
    open();
    const bool wasMoved = !prefs->hasKey("ktGame_VELKO_UserData_WalletDataList");
    moved += wasMoved;
    EXPECT_EQ(prefs->rows("ktGame_VELKO_UserData_WalletDataList").size(), wasMoved ? std::size_t{kEntries} : std::size_t{0});
    load();
    const auto& history = WalletHistory::of(eng()).myWalleData();
    ASSERT_EQ(history.size(), static_cast<std::size_t>(kEntries));
    EXPECT_EQ(history.front().label, "e0");
    EXPECT_EQ(history.back().label, "e" + std::to_string(kEntries - 1));
    EXPECT_FALSE(prefs->hasKey("ktGame_VELKO_UserData_WalletDataList"));
  }
  // How many kills came after the move was written, for the record of a run.
  RecordProperty("kills_after_the_move", moved);
  RecordProperty("unkilled_load_us", static_cast<int>(whole_load.count()));
}

}  // namespace
