/*
 * Follows sound from clip names to the switches a player presses. The SoundPlayer tests run on a
 * test engine with the art installed and read back what the audio device recorded, one of them
 * over a whole level played by the bot. The switch tests launch a level, click the real buttons
 * and compare the stored prefs, the mixer, the volume of the sources and the on and off pictures.
 * Effects and music are stored under separate keys, so one can be off while the other plays.
 */
#include <gtest/gtest.h>

#include <set>

#include "art/Install.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "field/LevelRun.h"
#include "flow/GameMusic.h"
#include "flow/SettingsPanel.h"
#include "flow/SoundPlayer.h"
#include "scenes/GameScene.h"
#include "tests/flow/LevelLaunch.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

TEST(SoundPlayer, EveryClipOfTheSetIsInTheBankAndSetsAreNamedByPlace) {
  TestEngine e;
  art::install(*e);
  SoundPlayer& player = SoundPlayer::of(*e);
  for (const std::string& name : SoundPlayer::clipNames())
    EXPECT_GT(engine::AudioClips::of(*e).count(name), 0u) << name;
  // A numbered name resolves to its set and the place in it, and a plain name to place 0. An index
  // beyond the set, a suffix that is no number and an unknown name all come back with an empty set
  // name.
  EXPECT_EQ(player.resolve("combo_3"), (std::pair<std::string, std::size_t>{"combo", 3}));
  EXPECT_EQ(player.resolve("swish"), (std::pair<std::string, std::size_t>{"swish", 0}));
  EXPECT_EQ(player.resolve("combo_99").first, "");
  EXPECT_EQ(player.resolve("combo_x").first, "");
  EXPECT_EQ(player.resolve("nothing").first, "");
  EXPECT_EQ(&SoundPlayer::of(*e), &player) << "one player for the whole run";
  // Being in the persistent scene keeps the player alive when another scene is loaded.
  EXPECT_EQ(&player.gameObject().scene(), &e->persistentScene());
}

TEST(SoundPlayer, ALimitedClipPlaysOnceAFrame) {
  TestEngine e;
  art::install(*e);
  SoundPlayer& player = SoundPlayer::of(*e);
  auto& device = engine::AudioDevice::of(*e);
  EXPECT_TRUE(player.PlayLimitSound("bubble_cannon"));
  EXPECT_FALSE(player.PlayLimitSound("bubble_cannon"));
  // The hold is kept for each clip by itself, so a different one still plays in the same frame.
  EXPECT_TRUE(player.PlayLimitSound("pops"));
  e->stepHeadless();  // a frame is longer than the 0.01 s hold
  EXPECT_TRUE(player.PlayLimitSound("bubble_cannon"));
  // Four calls in the first frame and after it, three plays: the refused one must leave no record.
  ASSERT_EQ(device.plays().size(), 3u);
  EXPECT_EQ(device.plays()[0].clip, "bubble_cannon");
  EXPECT_EQ(device.plays()[1].clip, "pops");
}

// A level played by the bot with the sound player installed: the field is heard through its
// seams, and every clip it asks for exists.
TEST(SoundPlayer, TheFieldIsHeardThroughItsSeams) {
  TestEngine e;
  art::install(*e);
  installSoundPlayer(*e);
  registerGameScene(*e);
  e->loadScene("game");
  // Capturing starts before the run, so a message about a missing clip at any point of the level
  // is caught.
  LogCapture log;
  LevelRunOptions run;
  run.bot = true;
  const LevelRunResult result = runLevel(*e, run);
  ASSERT_TRUE(result.error.empty()) << result.error;
  std::set<std::string> heard;
  // A recorded name may carry a part after '#', which is cut off; without one, find gives npos and
  // the whole name stays.
  for (const auto& play : engine::AudioDevice::of(*e).plays()) heard.insert(play.clip.substr(0, play.clip.find('#')));
  for (const char* clip : {"swish", "combo", "pops", "bubble_cannon"}) EXPECT_TRUE(heard.count(clip)) << clip;
  // The bot may win or lose, so the expected end sound is picked from the result.
  EXPECT_TRUE(heard.count(result.won ? "winSound" : "OutOfMoves")) << "the end of the level is heard";
  EXPECT_EQ(log.text().find("no sound clip"), std::string::npos) << log.text();
}

namespace {

engine::GameObject& at(engine::Engine& e, const char* path) {
  // The off pictures are inactive while their switch is on, so the search has to include inactive
  // objects. A wrong path throws and fails the test instead of handing out a null reference.
  engine::GameObject* o = e.activeScene().findIncludingInactive(path);
  if (!o) throw std::runtime_error(std::string("no ") + path);
  return *o;
}

float soundVolume(engine::Engine& e) {
  // Zero is neither the -80 of muted effects nor the 1 of audible ones, so a value left unfilled
  // can't pass a check.
  float db = 0;
  engine::AudioMixer::of(e).getFloat("soundVolume", db);
  return db;
}

}  // namespace

// The switches of the settings panel and the HUD, as a player uses them.
TEST(SoundSwitches, EffectsOffStoresZeroMutesTheMixerAndLeavesTheMusic) {
  TempDir dir;
  {
    LevelLaunch game(dir.path(), {.sound = true});
    engine::Engine& e = game.eng();
    engine::GameObject& panel = buildSettingsPanel(*e.find("HUD"));
    game.run(1);
    engine::GameObject& soundOff = at(e, "HUD/Settings/SoundOn/Off");
    ASSERT_FALSE(soundOff.activeSelf()) << "sound is on at the first launch";
    engine::AudioSource* music = GameMusic::source(e);
    ASSERT_NE(music, nullptr);
    e.find("HUD/Settings/SoundOn")->getComponent<engine::Button>()->click();
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(game.prefs().getInt("Sound", -1), 0);
    EXPECT_EQ(soundVolume(e), -80.f);
    EXPECT_EQ(SoundPlayer::of(e).audioSource->volume, 0.f);
    EXPECT_TRUE(soundOff.activeSelf());
    EXPECT_EQ(music->volume, 1.f) << "the music plays on";
    EXPECT_EQ(game.prefs().getFloat("Music"), 1.f);
    e.find("HUD/Settings/SoundOn")->getComponent<engine::Button>()->click();
    EXPECT_EQ(game.prefs().getInt("Sound", -1), 1);
    EXPECT_EQ(soundVolume(e), 1.f);
    EXPECT_EQ(SoundPlayer::of(e).audioSource->volume, 1.f);

    // Effects are on again here, so this click shows the music going off alone. It also leaves
    // Music at 0 and Sound at 1 for the restart below.
    e.find("HUD/Settings/MusicOn")->getComponent<engine::Button>()->click();
    EXPECT_EQ(music->volume, 0.f);
    EXPECT_EQ(game.prefs().getFloat("Music", -1), 0.f);
    EXPECT_TRUE(at(e, "HUD/Settings/MusicOn/Off").activeSelf());
    (void)panel;
  }
  // After a restart the rows show what was stored, and the music starts silent.
  LevelLaunch again(dir.path(), {.sound = true, .store = [](engine::Prefs& s) { s.setInt("Sound", 0); }});
  buildSettingsPanel(*again.eng().find("HUD"));
  again.run(1);
  EXPECT_TRUE(at(again.eng(), "HUD/Settings/MusicOn/Off").activeSelf());
  EXPECT_TRUE(at(again.eng(), "HUD/Settings/SoundOn/Off").activeSelf());
  EXPECT_EQ(soundVolume(again.eng()), -80.f);
  EXPECT_EQ(GameMusic::source(again.eng())->volume, 0.f);
}

TEST(SoundSwitches, WithoutMusicTheMusicSwitchChangesNothing) {
  TempDir dir;
  LevelLaunch game(dir.path());  // no sound player: the scene has no music
  ASSERT_EQ(GameMusic::source(game.eng()), nullptr);
  buildSettingsPanel(*game.eng().find("HUD"));
  game.run(1);
  // Removing the key first makes even a write of the unchanged value visible.
  game.prefs().deleteKey("Music");
  game.eng().find("HUD/Settings/MusicOn")->getComponent<engine::Button>()->click();
  EXPECT_FALSE(game.prefs().hasKey("Music"));
  EXPECT_FALSE(at(game.eng(), "HUD/Settings/MusicOn/Off").activeSelf());
}

TEST(SoundSwitches, TheHudSwitchTurnsBothOffAndOn) {
  TempDir dir;
  LevelLaunch game(dir.path(), {.sound = true});
  engine::Engine& e = game.eng();
  game.run(1);
  engine::Button& both = *at(e, "HUD/TopBar/SoundSwitch").getComponent<engine::Button>();
  EXPECT_TRUE(at(e, "HUD/TopBar/SoundSwitch/On").activeSelf());
  // One click has to write both keys and swap the pictures; the second click must bring back both
  // values.
  both.click();
  EXPECT_EQ(game.prefs().getInt("Sound", -1), 0);
  EXPECT_EQ(game.prefs().getFloat("Music", -1), 0.f);
  EXPECT_EQ(soundVolume(e), -80.f);
  EXPECT_TRUE(at(e, "HUD/TopBar/SoundSwitch/Off").activeSelf());
  EXPECT_FALSE(at(e, "HUD/TopBar/SoundSwitch/On").activeSelf());
  both.click();
  EXPECT_EQ(game.prefs().getInt("Sound", -1), 1);
  EXPECT_EQ(game.prefs().getFloat("Music", -1), 1.f);
  EXPECT_EQ(soundVolume(e), 1.f);
}
