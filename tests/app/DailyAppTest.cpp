#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/ClientConfig.h"
#include "tests/app/RunPellaro.h"
#include "tests/server/ServerProcess.h"
#include "tests/support/TempDir.h"

// The daily windows as the autoplay meets them in the game binary, day after day.

namespace {

int entriesOf(const nlohmann::json& history, const std::string& type) {
  int n = 0;
  for (const auto& e : history) n += e.value("type", "") == type ? 1 : 0;
  return n;
}

}  // namespace

// Two starts on one day from a fresh folder, with a game server and every video watched: the
// day's sign-in is paid once, every spin is counted for the day's wheel mission, every opened
// box is paid once, and the balance is the sum of the history. (The day is the server's; a
// rollover between starts is the day check's, covered in the flow tests.)
TEST(DailyApp, TwoStartsOfAutoplayOnADayKeepTheDailyRecordsAndTheBalanceInStep) {
  ServerProcess server;
  TempDir data, config;
  const std::filesystem::path configFile = clientConfig(server, config.path());
  // 7200 frames: the first start begins with the newcomer packet, its cash window and the
  // how-to-play popup, and still spins both tickets to their end.
  for (const std::string at : {"2026-12-24 09:00:00", "2026-12-24 15:00:00"}) {
    const ToolRun clock = server.admin({"clock", "set", at});  // the day is the server's
    ASSERT_EQ(clock.exitCode, 0) << clock.err;
    Outcome r = pellaro("--headless --autoplay --host-video success --frames 7200 --now '" + at + "' --config " +
                        quoted(configFile) + " " + dirArg(data));
    ASSERT_EQ(r.status, 0) << r.out;
  }
  const nlohmann::json prefs = nlohmann::json::parse(pellaro("prefs dump " + dirArg(data)).out);
  const nlohmann::json user = nlohmann::json::parse(prefs.value("ktGame_VELKO_UserData", "{}"));
  const nlohmann::json history = nlohmann::json::parse(prefs.value("ktGame_VELKO_UserData_WalletDataList", "[]"));
  const nlohmann::json counters = nlohmann::json::parse(prefs.value("ktGame_VELKO_UserData_DayMissonData", "[]"));
  double sum = 0;
  for (const auto& e : history) sum += e.value("cashNum", 0.0);
  EXPECT_NEAR(user.value("cash", -1.0), sum, 1e-3) << history.dump();

  EXPECT_EQ(entriesOf(history, "Check-in reward"), 1) << history.dump();
  EXPECT_EQ(user["mysigninData"]["signinDay"], 1);
  EXPECT_EQ(user["mysigninData"]["isPass"], 1);

  const nlohmann::json& wheel = user["myTurnTableData"];
  int spins = 0;
  for (const auto& day : counters) spins += day.value("zuanpan", 0);
  EXPECT_EQ(wheel.value("QuanNum", -1), 0) << "both tickets spun";
  EXPECT_GE(wheel.value("processNum", 0), 2);
  EXPECT_EQ(wheel.value("processNum", 0), spins);
  EXPECT_EQ(entriesOf(history, "转盘宝箱"), static_cast<int>(wheel["OtherBoxs"].size()));
}
