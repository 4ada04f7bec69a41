#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/support/TempDir.h"

namespace {

struct Outcome {
  int status;
  std::string out;
};

// Runs the built game binary with a shell line of arguments; stdout is captured.
Outcome pellaro(const std::string& args) {
  std::string cmd = std::string(PELLARO_BIN_DIR) + "/pellaro " + args + " 2>/dev/null";
  Outcome r{-1, ""};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

std::string dirArg(const TempDir& d) { return "--data-dir '" + d.path().string() + "'"; }

}  // namespace

TEST(App, HeadlessStartRunsInsideTheHostAndWritesTheStores) {
  TempDir data;
  TempDir config;
  std::ofstream(config.path() / "config.json") << R"({"net_url": "http://127.0.0.1:9/api/game/", "connect_timeout_s": 1})";
  Outcome r = pellaro("--headless --frames 120 --host-video success " + dirArg(data) + " --config '" +
                  (config.path() / "config.json").string() + "'");
  ASSERT_EQ(r.status, 0);

  std::ifstream log(data.path() / "host.jsonl");
  ASSERT_TRUE(log) << "the desktop host logs every call";
  bool platformAsked = false, loadingSent = false;
  std::string line;
  while (std::getline(log, line)) {
    auto j = nlohmann::json::parse(line);  // one JSON object a line
    if (j.value("method", "") == "initPlatformSDK") platformAsked = true;
    if (j.value("method", "") == "statisticalYMEvents" && j.value("arg", "").find("loading_start") != std::string::npos)
      loadingSent = true;
  }
  EXPECT_TRUE(platformAsked);
  EXPECT_TRUE(loadingSent);

  Outcome dump = pellaro("prefs dump " + dirArg(data));
  ASSERT_EQ(dump.status, 0);
  auto prefs = nlohmann::json::parse(dump.out);
  EXPECT_TRUE(prefs.contains("ktGame_VELKO_UserData")) << "the first start writes the user record";
}

TEST(App, RefusesBadCommandLinesAndSettings) {
  TempDir data;
  EXPECT_NE(pellaro("--headless " + dirArg(data)).status, 0) << "headless needs a frame count";
  EXPECT_NE(pellaro("--host-video maybe --headless --frames 1 " + dirArg(data)).status, 0);
  TempDir config;
  std::ofstream(config.path() / "config.json") << "{ not json";
  EXPECT_EQ(pellaro("--headless --frames 1 " + dirArg(data) + " --config '" + (config.path() / "config.json").string() + "'").status, 2);
  EXPECT_EQ(pellaro("--headless --frames 1 " + dirArg(data) + " --config /nonexistent/pellaro.json").status, 2)
      << "a settings file named on the command line must exist";
}
