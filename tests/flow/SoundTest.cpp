#include <gtest/gtest.h>

#include <set>

#include "art/Install.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioDevice.h"
#include "field/LevelRun.h"
#include "flow/SoundBase.h"
#include "scenes/GameScene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEngine.h"

TEST(SoundBase, EveryClipOfTheSetIsInTheBankAndSetsAreNamedByPlace) {
  TestEngine e;
  art::install(*e);
  SoundBase& player = SoundBase::of(*e);
  for (const std::string& name : SoundBase::clipNames())
    EXPECT_GT(engine::AudioClips::of(*e).count(name), 0u) << name;
  EXPECT_EQ(player.resolve("combo_3"), (std::pair<std::string, std::size_t>{"combo", 3}));
  EXPECT_EQ(player.resolve("swish"), (std::pair<std::string, std::size_t>{"swish", 0}));
  EXPECT_EQ(player.resolve("combo_99").first, "");
  EXPECT_EQ(player.resolve("combo_x").first, "");
  EXPECT_EQ(player.resolve("nothing").first, "");
  EXPECT_EQ(&SoundBase::of(*e), &player) << "one player for the whole run";
  EXPECT_EQ(&player.gameObject().scene(), &e->persistentScene());
}

TEST(SoundBase, ALimitedClipPlaysOnceAFrame) {
  TestEngine e;
  art::install(*e);
  SoundBase& player = SoundBase::of(*e);
  auto& device = engine::AudioDevice::of(*e);
  EXPECT_TRUE(player.PlayLimitSound("bubble_cannon"));
  EXPECT_FALSE(player.PlayLimitSound("bubble_cannon"));
  EXPECT_TRUE(player.PlayLimitSound("pops"));
  e->stepHeadless();  // a frame is longer than the 0.01 s hold
  EXPECT_TRUE(player.PlayLimitSound("bubble_cannon"));
  ASSERT_EQ(device.plays().size(), 3u);
  EXPECT_EQ(device.plays()[0].clip, "bubble_cannon");
  EXPECT_EQ(device.plays()[1].clip, "pops");
}

// A level played by the bot with the sound player installed: the field is heard through its
// seams, and every clip it asks for exists.
TEST(SoundBase, TheFieldIsHeardThroughItsSeams) {
  TestEngine e;
  art::install(*e);
  installSoundPlayer(*e);
  registerGameScene(*e);
  e->loadScene("game");
  LogCapture log;
  LevelRunOptions run;
  run.bot = true;
  const LevelRunResult result = runLevel(*e, run);
  ASSERT_TRUE(result.error.empty()) << result.error;
  std::set<std::string> heard;
  for (const auto& play : engine::AudioDevice::of(*e).plays()) heard.insert(play.clip.substr(0, play.clip.find('#')));
  for (const char* clip : {"swish", "combo", "pops", "bubble_cannon"}) EXPECT_TRUE(heard.count(clip)) << clip;
  EXPECT_TRUE(heard.count(result.won ? "winSound" : "OutOfMoves")) << "the end of the level is heard";
  EXPECT_EQ(log.text().find("no sound clip"), std::string::npos) << log.text();
}
