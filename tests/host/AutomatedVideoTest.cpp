/*
 * Runs the installed host once for each of two automatic video answers, then reads back the log it
 * leaves on disk. The loopback socket comes first, because its port goes into the server URL that
 * the probe has to reach before the ad is requested. Two counters show which callback the ad ended
 * in, and the logged names show in what order calls and answers passed.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "bridge/HostBridge.h"
#include "host/InstallHost.h"
#include "tests/support/TestEngine.h"

namespace {

// A loopback port that accepts connections: the game server as far as reachability goes.
struct LoopbackServer {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  int port = 0;
  LoopbackServer() {
    // The zeroed address leaves sin_port at 0, so bind picks a free port and getsockname has to
    // read it back.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd, 4);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
  }
  ~LoopbackServer() { ::close(fd); }
};

std::vector<std::string> loggedNames(const std::filesystem::path& dataDir) {
  std::vector<std::string> names;
  std::ifstream in(dataDir / HostLog::fileName());
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::json::parse(line);
    // The "<- " prefix keeps an answer apart from a call; a line without "method" must carry
    // "callback".
    names.push_back(j.contains("method") ? j["method"].get<std::string>() : "<- " + j["callback"].get<std::string>());
  }
  return names;
}

}  // namespace

TEST(AutomatedVideo, TheHostVideoOptionAnswersAtOnceAndEverythingIsLogged) {
  for (auto [mode, expectPaid] : {std::pair{VideoAnswer::Success, true}, std::pair{VideoAnswer::Fail, false}}) {
    LoopbackServer server;
    TestEngine engine;
    HostOptions options;
    options.dataDir = engine.dir.path();
    options.video = mode;
    options.serverUrl = "http://127.0.0.1:" + std::to_string(server.port) + "/api/game/";
    auto host = installHost(*engine, options);
    ASSERT_TRUE(host->network().probeNow());

    int paid = 0, failed = 0;
    HostBridge::of(*engine).current->showVideoAd([&] { ++paid; }, [&] { ++failed; });
    engine->runFrames(2);
    EXPECT_EQ(paid, expectPaid ? 1 : 0);
    EXPECT_EQ(failed, expectPaid ? 0 : 1);

    auto names = loggedNames(engine.dir.path());
    const std::string answer = expectPaid ? "<- videoCallBack" : "<- videoFailCallBack";
    // A missing name yields names.size(), so the last check proves the answer was logged, and
    // through the two before it the other names too.
    auto at = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    EXPECT_LT(at("statisticalYMEvents"), at("showVideoAd")) << "the click events come first";
    EXPECT_LT(at("showVideoAd"), at(answer));
    EXPECT_LT(at(answer), static_cast<long>(names.size()));
  }
}
