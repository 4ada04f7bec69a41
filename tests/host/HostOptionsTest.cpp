/*
 * Builds HostOptions from a data folder, a settings file and a video mode given as text, and
 * checks that bad input yields usable defaults.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "host/HostOptions.h"
#include "tests/support/TempDir.h"

TEST(HostOptions, ComeFromTheCommandLineAndTheSettingsFile) {
  TempDir dir;
  const auto config = dir.path() / "config.json";
  {
    // The temporary stream closes with this statement, so the file is complete before it is read.
    std::ofstream(config) << R"({"net_url":"http://127.0.0.1:9123/api/game/","store_url":"https://store.example.org/p",
                                "feedback_url":"mailto:team@example.org","signing_key":"00"})";
  }
  auto options = HostOptions::fromConfig(dir.path(), config, "fail");
  EXPECT_EQ(options.dataDir, dir.path());
  EXPECT_EQ(options.video, VideoAnswer::Fail);
  // The environment variable can supply the address too, so the file's value is expected only
  // without it.
  if (!std::getenv("PELLARO_NET_URL")) EXPECT_EQ(options.serverUrl, "http://127.0.0.1:9123/api/game/");
  EXPECT_EQ(options.storeUrl, "https://store.example.org/p");
  EXPECT_EQ(options.feedbackUrl, "mailto:team@example.org");
}

TEST(HostOptions, ABadSettingsFileOrVideoModeFallsBackToDefaults) {
  TempDir dir;
  const auto config = dir.path() / "config.json";
  { std::ofstream(config) << "{not json"; }
  // Broken JSON and an unknown mode each fall back, and neither throws.
  auto options = HostOptions::fromConfig(dir.path(), config, "sometimes");
  EXPECT_EQ(options.video, VideoAnswer::Ask);
  EXPECT_FALSE(options.serverUrl.empty());
  EXPECT_TRUE(options.storeUrl.empty());

  // A missing file leaves the given video mode in force.
  auto missing = HostOptions::fromConfig(dir.path(), dir.path() / "absent.json", "success");
  EXPECT_EQ(missing.video, VideoAnswer::Success);
  EXPECT_TRUE(missing.feedbackUrl.empty());
}
