#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/ClientConfig.h"
#include "tests/app/RunPellaro.h"
#include "tests/server/ServerProcess.h"
#include "tests/support/ClosedPort.h"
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

// Five server days, with one start offline first whose device clock is two months ahead, and one
// start whose device clock is two days behind: the server's date is the day, each server day
// rolls over once, and the offline start's day counts as the day it stood in for.
TEST(MultiDayApp, AWrongDeviceClockNeitherFreezesNorRepeatsAServerDay) {
  ServerProcess server;
  TempDir data, config, offlineConfig;
  const std::filesystem::path online = clientConfig(server, config.path());
  const std::filesystem::path offline = offlineConfig.path() / "config.json";
  std::ofstream(offline) << nlohmann::json{{"net_url", "http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/api/game/"},
                                           {"signing_key", server.secrets().signingKey},
                                           {"push_secret", server.secrets().pushSecret}}
                                .dump();
  struct Start {
    const char* server;  // null: offline
    const char* device;
    int missionDay;
    const char* stamp;
  };
  const Start starts[] = {
      {"2027-01-10", "2027-01-10", 0, "2027-01-10"},
      {"2027-01-11", "2027-01-11", 1, "2027-01-11"},
      {nullptr, "2027-03-01", 2, "2027-03-01"},         // offline, the device two months ahead
      {"2027-01-12", "2027-01-12", 2, "2027-01-12"},    // re-stamped: the offline start was this day's
      {"2027-01-13", "2027-01-11", 3, "2027-01-13"},    // the device two days behind
      {"2027-01-14", "2027-01-14", 4, "2027-01-14"},
      {"2027-01-14", "2027-01-14", 4, "2027-01-14"},    // a second start that day
  };
  for (const Start& s : starts) {
    SCOPED_TRACE(std::string(s.server ? s.server : "offline") + " / device " + s.device);
    if (s.server) {
      const ToolRun clock = server.admin({"clock", "set", std::string(s.server) + " 09:00:00"});
      ASSERT_EQ(clock.exitCode, 0) << clock.err;
    }
    const Outcome r = pellaro("--headless --autoplay --host-video success --frames 3000 --now '" + std::string(s.device) +
                              " 09:00:00' --config " + quoted(s.server ? online : offline) + " " + dirArg(data));
    ASSERT_EQ(r.status, 0) << r.out;
    const Json prefs = Json::parse(pellaro("prefs dump " + dirArg(data)).out);
    const Json user = stored(prefs, "ktGame_VELKO_UserData", "{}");
    EXPECT_EQ(user.value("missonDay", -1), s.missionDay);
    EXPECT_EQ(stored(prefs, "ktGame_VELKO_BaiscSettingData", "{}").value("setting_Time", ""), s.stamp);
    EXPECT_EQ(user["mysigninData"]["signinDay"], s.missionDay + 1) << "the sign-in moved on with each rollover";
  }
}
