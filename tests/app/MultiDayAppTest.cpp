#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/ClientConfig.h"
#include "tests/app/RunPellaro.h"
#include "tests/server/ServerProcess.h"
#include "tests/support/TempDir.h"

// Days of play in the game binary against the real server, the server's clock and the game's
// moved on together between starts, as an operator runs a player's week in minutes.

namespace {

using Json = nlohmann::json;

Json stored(const Json& prefs, const char* key, const char* empty) {
  return Json::parse(prefs.value(key, std::string(empty)));
}

}  // namespace

// From a fresh folder, one autoplay start a day for five days, every video watched: each day
// rolls over once (the server tells that day), the sign-in pays once a day and its day moves on
// by one, the newcomer missions move to the next day, the wheel's two tickets come back every
// day, the day's counters start afresh (its timed bonuses are the ones paid that day), and the
// balance is the sum of the history at the end of every day.
TEST(MultiDayApp, FiveDaysOfAutoplayRollOverOnceADayWithTheServersClock) {
  ServerProcess server;
  TempDir data, config;
  const std::filesystem::path configFile = clientConfig(server, config.path());
  const char* days[] = {"2027-01-10", "2027-01-11", "2027-01-12", "2027-01-13", "2027-01-14"};
  int ticketsLeft = 2, refills = 0;
  for (int d = 0; d < 5; ++d) {
    SCOPED_TRACE(days[d]);
    const std::string at = std::string(days[d]) + " 09:00:00";
    const ToolRun clock = server.admin({"clock", "set", at});
    ASSERT_EQ(clock.exitCode, 0) << clock.err;
    const Outcome r = pellaro("--headless --autoplay --host-video success --frames 6000 --now '" + at + "' --config " +
                              quoted(configFile) + " " + dirArg(data));
    ASSERT_EQ(r.status, 0) << r.out;

    const Json prefs = Json::parse(pellaro("prefs dump " + dirArg(data)).out);
    const Json user = stored(prefs, "ktGame_VELKO_UserData", "{}");
    const Json history = stored(prefs, "ktGame_VELKO_UserData_WalletDataList", "[]");
    EXPECT_EQ(stored(prefs, "ktGame_VELKO_BaiscSettingData", "{}").value("setting_Time", ""), days[d]);
    EXPECT_EQ(user.value("NowData", ""), days[d]);

    double sum = 0;
    int signins = 0, bonusesToday = 0;
    for (const Json& e : history) {
      sum += e.value("cashNum", 0.0);
      signins += e.value("type", "") == "Check-in reward" ? 1 : 0;
      bonusesToday += e.value("type", "") == "福利" && e.value("DataTime", "").starts_with(days[d]) ? 1 : 0;
    }
    EXPECT_NEAR(user.value("cash", -1.0), sum, 1e-3) << history.dump();
    EXPECT_EQ(signins, d + 1) << history.dump();
    EXPECT_EQ(user["mysigninData"]["signinDay"], d + 1);
    EXPECT_EQ(user["mysigninData"]["isPass"], 1);
    EXPECT_EQ(user.value("missonDay", -1), d);

    // The day's counters are the last; the wheel's day starts with two tickets whatever the
    // day before spent, and every spin is counted.
    const Json counters = stored(prefs, "ktGame_VELKO_UserData_DayMissonData", "[]");
    const Json& wheel = user["myTurnTableData"];
    ASSERT_EQ(counters.size(), std::size_t(d + 1)) << counters.dump();
    EXPECT_EQ(wheel.value("QuanNum", -1) + counters.back().value("zuanpan", 0), 2) << wheel.dump() << counters.dump();
    EXPECT_EQ(counters.back().value("fuli", -1), bonusesToday) << "the timed bonuses paid today";
    int spun = 0;
    for (const Json& day : counters) spun += day.value("zuanpan", 0);
    EXPECT_EQ(wheel.value("processNum", -1), spun);
    if (d > 0 && ticketsLeft < 2) ++refills;
    ticketsLeft = wheel.value("QuanNum", -1);
  }
  // Some day began with two tickets after a day that had spent them.
  EXPECT_GE(refills, 1);
}
