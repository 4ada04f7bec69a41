#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/ClientConfig.h"
#include "tests/app/RunPellaro.h"
#include "tests/server/ServerProcess.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/TempDir.h"

// The autoplay where rewards cannot be had: a window it cannot finish (its video fails, no
// server answers) is left for a while, so the other windows and the level still get their time.

namespace {

using Json = nlohmann::json;

// The summary is the run's last line.
Json summaryOf(const Outcome& r) { return Json::parse(r.out.substr(r.out.rfind("\n{") + 1)); }

}  // namespace

TEST(AutoplayApp, WindowsItCannotFinishLeaveTimeForTheLevelAndTheOtherWindows) {
  ServerProcess server;
  TempDir config;
  const std::filesystem::path reachable = clientConfig(server, config.path());
  const std::filesystem::path unreachable = config.path() / "offline.json";
  std::ofstream(unreachable) << Json{{"net_url", "http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/api/game/"}}.dump();
  struct Case {
    const char* what;
    std::filesystem::path config;
    const char* video;
    int frames;
    int shotsAtLeast;
    int signinsAtMost;  // openings of the sign-in window; -1: any
  } cases[] = {
      // Every video fails: the timed bonus, the packets and the sign-in are declined.
      {"videos fail", reachable, "fail", 8000, 10, -1},
      // No server: no video can play; the sign-in is not opened again and again and the wheel
      // (free tickets) is reached.
      {"no server", unreachable, "success", 30000, 60, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir data;
    const Outcome r = pellaro("--headless --autoplay --host-video " + std::string(c.video) + " --frames " +
                              std::to_string(c.frames) + " --now '2027-01-10 09:00:00' --config " + quoted(c.config) + " " +
                              dirArg(data));
    ASSERT_EQ(r.status, 0) << r.out;
    const Json s = summaryOf(r);
    EXPECT_TRUE(s["stalls"].empty()) << s.dump();
    EXPECT_GE(s["shots"].get<int>(), c.shotsAtLeast) << s.dump();
    if (c.signinsAtMost >= 0) {
      EXPECT_LE(s["popups"].value("signinWindow", 0), c.signinsAtMost) << s.dump();
      EXPECT_GE(s["popups"].value("turnTableWindow", 0), 1) << s.dump();
    }
  }
}

// Every request failing at once (a server address the client cannot use): the first wallet's
// cash-out fails while packets keep coming, and a packet window opened over the wallet is
// answered before the wallet's buttons it covers.
TEST(AutoplayApp, APopupOpenedOverTheWalletIsAnsweredFirst) {
  ServerProcess server;
  TempDir config, data;
  const std::filesystem::path file = clientConfig(server, config.path());
  Json settings = Json::parse(std::ifstream(file));
  settings["net_url"] = "http://127.0.0.1:" + std::to_string(server.port());  // no path: no usable address
  settings["wallet_variant"] = "WalletWindowMenu";
  std::ofstream(file) << settings.dump();
  const Outcome r = pellaro("--headless --autoplay --host-video success --frames 20000 --now '2027-01-10 09:00:00' --config " +
                            quoted(file) + " " + dirArg(data));
  ASSERT_EQ(r.status, 0) << r.out;
  const Json s = summaryOf(r);
  EXPECT_TRUE(s["stalls"].empty()) << s.dump();
  EXPECT_GE(s["popups"].value("redPackCashWindow", 0), 1) << s.dump();
}
