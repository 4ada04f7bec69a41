#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "flow/InitScript.h"
#include "tests/flow/LevelLaunch.h"
#include "tests/support/TempDir.h"

using Refill = InitScript::Shared::Refill;

TEST(Progress, TheFirstLaunchGivesFullLivesAndTheFirstGemsAndARelaunchKeepsWhatChanged) {
  TempDir dir;
  {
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
  LevelLaunch game(dir.path(), {.sound = true});
  auto& p = game.progress();
  struct Case {
    const char* what;
    int lifes;
    std::function<void()> op;
    int lifesAfter;
  };
  const Case cases[] = {
      {"SpendLife with none left does nothing", 0, [&] { p.SpendLife(1); }, 0},
      {"SpendLife takes one", 2, [&] { p.SpendLife(1); }, 1},
      {"AddLife goes beyond the cap", 5, [&] { p.AddLife(1); }, 6},
      {"RestoreLifes fills up to the cap", 1, [&] { p.RestoreLifes(); }, 5},
      {"a huge bonus does not wrap around", 5, [&] { p.AddLife(2147483647); }, 2147483647},
  };
  for (const Case& c : cases) {
    p.Lifes = c.lifes;
    game.prefs().setInt("Lifes", c.lifes);
    c.op();
    EXPECT_EQ(p.GetLife(), c.lifesAfter) << c.what;
    EXPECT_EQ(game.prefs().getInt("Lifes", -1), c.lifesAfter) << c.what;
  }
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
  EXPECT_EQ(lifeShop, 1);
}

TEST(Progress, ALevelChosenBecomesTheOpenLevelUnlessAChoosingPopupIsOpen) {
  TempDir dir;
  LevelLaunch game(dir.path(), {.store = [](engine::Prefs& s) { s.setInt("VELKO_OpenLevel", 1); }});
  auto& p = game.progress();
  bool blocked = true;
  p.levelChoiceBlocked = [&] { return blocked; };
  p.OnLevelClicked(nullptr, 4);
  EXPECT_EQ(game.prefs().getInt("VELKO_OpenLevel"), 1);
  blocked = false;
  p.OnLevelClicked(nullptr, 4);
  EXPECT_EQ(game.prefs().getInt("VELKO_OpenLevel"), 4);
  EXPECT_EQ(p.openLevel, 4);
  EXPECT_EQ(game.state(), GameState::PlayMenu);
}
