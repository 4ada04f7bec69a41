/*
 * Checks how lives, gems and the open level move between the fields of PlayerProgress and the
 * stored prefs. A typical test launches the level scene on a temporary directory, calls an
 * operation or clicks a level, then compares the field with its pref. Launching again on the same
 * directory stands for a restart, so the first run has to end before the second begins. The refill
 * cases seed lives, countdown and exit time before the launch and let frames run, while the last
 * test works on a bare engine without a level scene.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/ui/Text.h"
#include "flow/MenuManager.h"
#include "flow/PlayerProgress.h"
#include "tests/flow/LevelLaunch.h"
#include "tests/support/TempDir.h"

using Refill = PlayerProgress::Shared::Refill;

TEST(Progress, TheFirstLaunchGivesFullLivesAndTheFirstGemsAndARelaunchKeepsWhatChanged) {
  TempDir dir;
  {
    // The inner scope ends this run before the next one opens the directory; the 4 lives expected
    // there are stored only as this one closes.
    LevelLaunch first(dir.path());
    EXPECT_TRUE(first.progress().FirstTime);
    EXPECT_EQ(first.progress().Lifes, 5);  // CapOfLife of the scene settings
    EXPECT_EQ(first.progress().Gems, 20);  // FirstGems
    EXPECT_EQ(first.prefs().getInt("Lauched"), 1);
    EXPECT_EQ(first.prefs().getInt("Sound"), 1);
    EXPECT_EQ(first.prefs().getFloat("Music"), 1.f);
    first.progress().Lifes -= 1;  // a level start takes a life without storing it
    first.progress().AddGems(7);
  }
  LevelLaunch again(dir.path());
  EXPECT_FALSE(again.progress().FirstTime);
  EXPECT_EQ(again.progress().Lifes, 4) << "the pause on leaving stored the life taken";
  EXPECT_EQ(again.progress().Gems, 27);
}

TEST(Progress, LifeAndGemOperationsStoreWhatTheyChange) {
  TempDir dir;
  // Sound is switched on for the coin clip checked at the end.
  LevelLaunch game(dir.path(), {.sound = true});
  auto& p = game.progress();
  struct Case {
    const char* what;
    int lifes;
    std::function<void()> op;
    int lifesAfter;
  };
  // The last row starts at 5 and adds the largest int, so a plain sum would overflow; the result
  // has to stop at 2147483647.
  const Case cases[] = {
      {"SpendLife with none left does nothing", 0, [&] { p.SpendLife(1); }, 0},
      {"SpendLife takes one", 2, [&] { p.SpendLife(1); }, 1},
      {"AddLife goes beyond the cap", 5, [&] { p.AddLife(1); }, 6},
      {"RestoreLifes fills up to the cap", 1, [&] { p.RestoreLifes(); }, 5},
      {"a huge bonus does not wrap around", 5, [&] { p.AddLife(2147483647); }, 2147483647},
  };
  for (const Case& c : cases) {
    p.Lifes = c.lifes;
    // Field and pref start equal, so a row can't pass on a value left by the row before.
    game.prefs().setInt("Lifes", c.lifes);
    c.op();
    EXPECT_EQ(p.GetLife(), c.lifesAfter) << c.what;
    EXPECT_EQ(game.prefs().getInt("Lifes", -1), c.lifesAfter) << c.what;
  }
  // Drops the plays of the life operations, so the last clip recorded belongs to the gem calls
  // below.
  engine::AudioDevice::of(game.eng()).clearPlays();
  p.SetGems(3);
  p.SpendGems(5);  // the callers check the balance, not this
  EXPECT_EQ(p.Gems, -2);
  EXPECT_EQ(game.prefs().getInt("Gems"), -2);
  ASSERT_FALSE(engine::AudioDevice::of(game.eng()).plays().empty());
  EXPECT_EQ(engine::AudioDevice::of(game.eng()).plays().back().clip, "coins");
}

TEST(Progress, TheGemRefillAndTheLifeShop) {
  TempDir dir;
  LevelLaunch game(dir.path());
  auto& p = game.progress();
  int currencyShop = 0, lifeShop = 0;
  p.OnCurrencyShopWanted.subscribe([&] { ++currencyShop; });
  p.OnLifeShopWanted.subscribe([&] { ++lifeShop; });
  struct Case {
    const char* label;
    int gems;
    Refill outcome;
    int gemsAfter, lifesAfter, shopAsked;
  };
  // The label is the price as text. With price 12, 20 gems leave 8 and exactly 12 leave 0, both
  // with lives filled to 5. At 11 nothing is taken and the currency shop is asked for. Spaces
  // around the number are accepted, but an empty text, a word, a minus sign or trailing letters
  // give BadPrice, which changes nothing and asks for no shop.
  const Case cases[] = {
      {"12", 20, Refill::Done, 8, 5, 0},
      {" 12 ", 12, Refill::Done, 0, 5, 0},
      {"12", 11, Refill::NotEnoughGems, 11, 1, 1},
      {"", 20, Refill::BadPrice, 20, 1, 0},
      {"twelve", 20, Refill::BadPrice, 20, 1, 0},
      {"-12", 20, Refill::BadPrice, 20, 1, 0},
      {"12x", 20, Refill::BadPrice, 20, 1, 0},
  };
  for (const Case& c : cases) {
    p.Gems = c.gems;
    p.Lifes = 1;
    // The subscription lasts for the whole table, so the counter starts again for each row.
    currencyShop = 0;
    EXPECT_EQ(p.BuyLife(c.label), c.outcome) << c.label;
    EXPECT_EQ(p.Gems, c.gemsAfter) << c.label;
    EXPECT_EQ(p.Lifes, c.lifesAfter) << c.label;
    EXPECT_EQ(currencyShop, c.shopAsked) << c.label;
  }
  p.Lifes = 5;
  EXPECT_FALSE(p.BuyLifeShop()) << "full lives: no shop";
  p.Lifes = 4;
  EXPECT_TRUE(p.BuyLifeShop());
  // Still one: neither the refused call at full lives nor the refills above raised the event.
  EXPECT_EQ(lifeShop, 1);
}

TEST(Progress, ALevelChosenBecomesTheOpenLevelUnlessAChoosingPopupIsOpen) {
  TempDir dir;
  // Past the first start: no newcomer packet covers the map.
  LevelLaunch game(dir.path(), {.store = [](engine::Prefs& s) {
                                  // Level 1 is the value the blocked click must leave in place.
                                  s.setInt("VELKO_OpenLevel", 1);
                                  s.setString("ktGame_VELKO_UserData", R"({"newPlayerGuide":9})");
                                }});
  auto& p = game.progress();
  bool blocked = true;
  // The callback reads the local by reference, so changing the flag below is enough to unblock the
  // same click.
  p.levelChoiceBlocked = [&] { return blocked; };
  p.OnLevelClicked(nullptr, 4);
  EXPECT_EQ(game.prefs().getInt("VELKO_OpenLevel"), 1);
  blocked = false;
  p.OnLevelClicked(nullptr, 4);
  EXPECT_EQ(game.prefs().getInt("VELKO_OpenLevel"), 4);
  EXPECT_EQ(p.openLevel, 4);
  EXPECT_EQ(game.state(), GameState::PlayMenu);
  MenuManager::of(game.eng()).current->MenuPlay->setActive(false);  // back to the map, uncovered
  p.OnLevelClicked(nullptr, 17);
  EXPECT_EQ(game.prefs().getInt("VELKO_OpenLevel"), 17);
  MenuManager::of(game.eng()).current->MenuPlay->setActive(false);
  p.OnLevelClicked(nullptr, 140);
  EXPECT_EQ(game.prefs().getInt("VELKO_OpenLevel"), 101) << "a shown level past the last file plays the endless one";
}

// The lives refill, counted by the countdown label of the HUD from the last exit on.
TEST(LifeRefill, TimeAwayAndInPlayGivesALifeEachRefillTime) {
  constexpr int P = 15 * 60;  // the scene's refill time
  struct Case {
    const char* what;
    int lifes;
    float timer;           // stored seconds left at the exit
    std::string exit;      // stored exit time; the launch is at 12:00:00
    int lifesAtStart;      // after the first frame
    int lifesLater;        // after a few more frames
    std::string label;     // the countdown after the first frames
  };
  // Away time first uses up the stored countdown, then whole periods of 900 s. In the first row
  // 11:22:30 to 12:00:00 is 2250 s: two lives and 450 s of the next period. In the second, 300 s
  // away against 600 s left leaves 300 s, shown as 04:59 a second later. The row from February
  // spans 880 periods, yet lives stop at 5. An unreadable or future exit time counts as no time
  // away, and at or above the cap the label is blank.
  const Case cases[] = {
      {"2.5 refill times away with 1 of 5", 1, 0, "2025-03-01 11:22:30", 3, 3, "(07:27后增加一点)"},  // +2 lives, 452 s of a period done
      {"away less than the countdown left", 2, 600, "2025-03-01 11:55:00", 2, 2, "(04:59后增加一点)"},
      {"away longer than the countdown left", 2, 120, "2025-03-01 11:55:00", 3, 3, "(11:58后增加一点)"},  // +1 life, 181 s of the next done
      {"away for days", 0, 0, "2025-02-20 08:00:00", 5, 5, "   "},
      {"an exit time that is no date-time", 1, 300, "yesterday", 1, 1, "(04:59后增加一点)"},
      {"an exit time in the future", 1, 300, "2025-03-02 12:00:00", 1, 1, "(04:59后增加一点)"},
      {"no exit time yet", 4, 0, "", 4, 4, "(14:59后增加一点)"},
      {"a bonus beyond the cap", 6, 0, "2025-03-01 11:00:00", 6, 6, "   "},
  };
  for (const Case& c : cases) {
    TempDir dir;
    LevelLaunch game(dir.path(), {.store = [&](engine::Prefs& s) {
      // Marks the launch as not the first, which would hand out full lives instead of the seeded
      // ones.
      s.setInt("Lauched", 1);
      s.setInt("Lifes", c.lifes);
      s.setFloat("RestLifeTimer", c.timer);
      s.setString("DateOfExit", c.exit);
    }});
    EXPECT_EQ(game.progress().Lifes, c.lifesAtStart) << c.what;
    game.run(61);  // one second
    EXPECT_EQ(game.progress().Lifes, c.lifesLater) << c.what;
    EXPECT_EQ(game.eng().find("HUD/LifeCountdown")->getComponent<engine::Text>()->text, c.label) << c.what;
    EXPECT_EQ(game.prefs().getInt("Lifes"), c.lifesLater) << c.what << ": refilled lives are stored";
  }
  // In play the countdown goes on and a life comes as it ends.
  TempDir dir;
  LevelLaunch game(dir.path(), {.store = [](engine::Prefs& s) {
    s.setInt("Lauched", 1);
    s.setInt("Lifes", 3);
  }});
  game.run(1);
  // Leaves at most 3 s of the 900 s countdown: the next frame still has 3 lives, and the 150
  // frames after it bring the fourth.
  game.away(std::chrono::seconds(P - 3));
  game.run(1);
  EXPECT_EQ(game.progress().Lifes, 3);
  game.run(150);
  EXPECT_EQ(game.progress().Lifes, 4);
  EXPECT_EQ(game.eng().find("HUD/LifeCountdown")->getComponent<engine::Text>()->text.substr(0, 6), "(15:00")
      << "a new countdown";
}

TEST(Progress, ALifeGivenBeforeAnyLevelSceneAddsToTheStoredLives) {
  TempDir dir;
  engine::EngineConfig cfg;
  cfg.dataDir = dir.path();
  cfg.headless = true;
  {
    // This engine only fills the prefs; it is gone before the second one loads them from the same
    // directory.
    engine::Engine e(cfg);
    e.prefs().setInt("Lifes", 2);
    e.prefs().setInt("Gems", 9);
  }
  engine::Engine e(cfg);
  // With no level scene to load the lives, the sum must still start from the stored 2 and not from
  // an unset field.
  PlayerProgress::of(e).AddLife(1);  // a reward while the loading scene runs
  EXPECT_EQ(e.prefs().getInt("Lifes"), 3);
  PlayerProgress::of(e).AddGems(1);
  EXPECT_EQ(e.prefs().getInt("Gems"), 10);
}
