#include <gtest/gtest.h>

#include <fmt/format.h>

#include "core/Analytics.h"
#include "engine/Prefs.h"
#include "flow/MenuManager.h"
#include "tests/support/FieldLaunch.h"

// Whole turns played through the real scene: a shot is aimed at an empty cell of row 0, flies
// to the ceiling, settles in that cell and the field reacts.

namespace {

std::string level(const std::string& moves, const std::string& stars, const std::string& rows) {
  return "MODE 2\nSIZE 11/70\nLIMIT 0/" + moves + "\nSTARS " + stars + "\n" + rows;
}

struct Shot {
  int row, col;
};

// Plays one BLUE shot into cell (row, col) and returns the score it made.
int blueShotInto(FieldLaunch& s, Shot into) {
  EXPECT_TRUE(s.untilReady());
  s.setReadyColour(ItemColor::BLUE);
  const int before = LevelController::of(s.eng()).score;
  s.shoot(s.at(into.row, into.col));
  return LevelController::of(s.eng()).score - before;
}

}  // namespace

TEST(Turn, GroupsOfThreeAndFourScoreNinetyAndHundredForty) {
  struct Case {
    const char* row0;
    Shot into;
    int points;
    int combo;
  };
  const Case cases[] = {
      {"1 1 0 0 0 0 0 0 0 0 13\n", {0, 2}, 90, 2},   // the match check runs twice: the combo rises by 2
      {"1 1 1 0 0 0 0 0 0 0 13\n", {0, 3}, 140, 2},
      {"1 0 0 0 0 0 0 0 0 0 13\n", {0, 1}, 0, 0},    // one bubble of its colour: nothing pops
  };
  for (const Case& c : cases) {
    FieldLaunch s(level("5", "1000/2000/3000", c.row0));
    EXPECT_EQ(blueShotInto(s, c.into), c.points) << c.row0;
    EXPECT_EQ(s.main().ComboCount(), c.combo) << c.row0;
    EXPECT_EQ(s.main().lastLandingRow, c.into.row);
    EXPECT_EQ(s.main().lastLandingCol, c.into.col);
    EXPECT_EQ(s.level().LimitAmount(), 24.f);  // one move spent
    EXPECT_EQ(s.state(), GameState::Playing);
  }
}

TEST(Turn, ABranchThatLosesItsHoldFallsAndPaysTenABubble) {
  FieldLaunch s(level("5", "1000/2000/3000",
                     "0 0 0 1 1 0 0 0 0 0 13\n"
                     "0 0 0 2 0 0 0 0 0 0 0\n"
                     "0 0 0 2 0 0 0 0 0 0 0\n"
                     "0 0 0 2 0 0 0 0 0 0 0\n"
                     "0 0 0 2 0 0 0 0 0 0 0\n"));
  const int fallenBefore = 0;
  EXPECT_EQ(blueShotInto(s, {0, 5}), 90 + 4 * 10);
  EXPECT_EQ(s.main().fallenCount - fallenBefore, 4);
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(s.cell(r, 3)->Busy(), nullptr);
  EXPECT_NE(s.cell(0, 10)->Busy(), nullptr);  // the cub hangs on its own
}

TEST(Turn, AFreedCubCountsAndTheLevelIsWonOnceAStarIsHeld) {
  FieldLaunch s(level("5", "10/20/30", "9 1 0 0 0 0 0 0 0 0 0\n"));
  // The cub scores nothing: the shot 20, the plain bubble 30.
  EXPECT_EQ(blueShotInto(s, {0, 2}), 50);
  EXPECT_EQ(s.level().GetTargetCount(), 1);
  EXPECT_EQ(s.level().GetTotalTargetCount(), 1);
  EXPECT_EQ(s.state(), GameState::WinProccess);
  const float movesAtWin = s.level().LimitAmount();
  EXPECT_EQ(movesAtWin, 24.f);
  EXPECT_TRUE(s.stepUntil([&] { return s.state() == GameState::WinMenu; }));
  engine::Prefs& prefs = s.eng().prefs();
  EXPECT_EQ(prefs.getInt("Won"), 1);
  EXPECT_EQ(prefs.getInt("Level.001.StarsCount"), 3);
  EXPECT_EQ(prefs.getInt("Score1"), LevelController::of(s.eng()).score);
  // Every move left was fired upwards and popped: 10 points each.
  EXPECT_EQ(LevelController::of(s.eng()).score, 50 + 10 * static_cast<int>(movesAtWin));
  EXPECT_LE(s.level().LimitAmount(), 0.f);
  // The win popup took the level end over: its red packet clears the "pass" of the win sequence.
  const MenuManager* menus = MenuManager::of(s.eng()).current;
  ASSERT_NE(menus, nullptr);
  EXPECT_TRUE(menus->MenuWin->activeInHierarchy());
  EXPECT_EQ(GameSettings::of(s.eng()).gameType, "");
}

TEST(Turn, EveryCubFreedWithoutAStarStillLosesWhenTheMovesRunOut) {
  FieldLaunch s(level("5", "100/200/300", "9 1 0 0 0 0 0 0 0 0 0\n"));
  ASSERT_TRUE(s.untilReady());
  s.level().SetLimitAmount(1);  // the last move
  EXPECT_EQ(blueShotInto(s, {0, 2}), 50);
  EXPECT_EQ(s.level().GetTargetCount(), 1);
  EXPECT_TRUE(s.stepUntil([&] { return s.state() == GameState::PreFailed; }));
  EXPECT_EQ(GameSettings::of(s.eng()).gameType, "Fail");
  EXPECT_EQ(s.eng().prefs().getInt("Won"), 0);
}

TEST(Turn, PopsAfterTheLevelIsLostOrPausedLeaveItsState) {
  // Bubbles can still pop once a turn is over (one reaching the pot, a vine finishing); the
  // field's settling must not hand play back to a lost or paused level.
  for (const GameState held : {GameState::PreFailed, GameState::Pause}) {
    FieldLaunch s(level("5", "100/200/300", "9 1 0 0 0 0 0 0 3 3 0\n"));
    std::vector<GameState> heard;
    GameStateMachine::of(s.eng()).OnStatus.subscribe([&](GameState g) { heard.push_back(g); });
    ASSERT_TRUE(s.untilReady());
    if (held == GameState::PreFailed) {
      s.level().SetLimitAmount(1);
      blueShotInto(s, {0, 5});
      ASSERT_TRUE(s.stepUntil([&] { return s.state() == GameState::PreFailed; }));
    } else {
      setGameStatus(s.eng(), GameState::Pause);
    }
    Ball* red = s.cell(0, 8)->Busy();
    ASSERT_NE(red, nullptr);
    s.main().destroyBallsArray({engine::WeakRef<Ball>(red)}, 0, false, {});
    s.eng().runFrames(60 * 4);
    EXPECT_EQ(s.state(), held);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), GameState::OutOfMoves), held == GameState::PreFailed ? 1 : 0);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), GameState::PreFailed), held == GameState::PreFailed ? 1 : 0);
  }
}

TEST(Turn, TheLastShotsFallingBubblesCanStillWin) {
  // One move: the shot pops the blue pair and the hanging cub comes loose as the moves hit 0.
  FieldLaunch s(level("5", "10/20/30",
                     "0 0 0 1 1 0 0 0 0 0 0\n"
                     "0 0 0 10 0 0 0 0 0 0 0\n"));
  ASSERT_TRUE(s.untilReady());
  s.level().SetLimitAmount(1);
  EXPECT_EQ(blueShotInto(s, {0, 5}), 90);
  EXPECT_TRUE(s.stepUntil([&] { return s.state() == GameState::WinMenu || s.state() == GameState::PreFailed; }));
  EXPECT_EQ(s.state(), GameState::WinMenu);
  EXPECT_EQ(s.level().GetTargetCount(), 1);
}

TEST(Turn, StoredStarsAndScoreAreOnlyEverRaised) {
  FieldLaunch s(level("5", "10/20/30", "9 1 0 0 0 0 0 0 0 0 0\n"));
  engine::Prefs& prefs = s.eng().prefs();
  prefs.setInt("Level.001.StarsCount", 3);
  prefs.setInt("Score1", 100000);
  std::vector<std::string> events;
  Analytics::of(s.eng()).sink = [&](const std::string& id, const std::string& value) { events.push_back(id + "=" + value); };
  blueShotInto(s, {0, 2});
  EXPECT_TRUE(s.stepUntil([&] { return s.state() == GameState::WinMenu; }));
  EXPECT_EQ(prefs.getInt("Level.001.StarsCount"), 3);
  EXPECT_EQ(prefs.getInt("Score1"), 100000);
  EXPECT_TRUE(events.empty());  // not a first completion
  Analytics::of(s.eng()).sink = nullptr;
}

TEST(Turn, TheFirstCompletionSendsTheLevelEvent) {
  FieldLaunch s(level("5", "10/20/30", "9 1 0 0 0 0 0 0 0 0 0\n"));
  std::vector<std::string> events;
  Analytics::of(s.eng()).sink = [&](const std::string& id, const std::string& value) { events.push_back(id + "=" + value); };
  blueShotInto(s, {0, 2});
  EXPECT_TRUE(s.stepUntil([&] { return s.state() == GameState::WinMenu; }));
  EXPECT_EQ(events, std::vector<std::string>{"level=1"});
  Analytics::of(s.eng()).sink = nullptr;
}

TEST(Turn, RedPacketWindowsStillQueuedHoldTheWinPopup) {
  FieldLaunch s(level("5", "10/20/30", "9 1 0 0 0 0 0 0 0 0 0\n"));
  GameSettings::of(s.eng()).myOpenRedPackWindowData.push_back({"pass", false, 0.1f});
  blueShotInto(s, {0, 2});
  s.stepUntil([&] { return GameSettings::of(s.eng()).gameType == "pass"; });
  s.eng().runFrames(60);
  EXPECT_EQ(GameSettings::of(s.eng()).gameType, "pass");
  EXPECT_EQ(s.state(), GameState::WinProccess);
  GameStateMachine::of(s.eng()).current->ShowWin();  // the last red packet window closes
  EXPECT_EQ(s.state(), GameState::WinMenu);
}

TEST(Turn, TheSameSeedAndShotsGiveTheSameGame) {
  const std::string rows =
      "1 2 3 1 2 3 1 2 3 1 2\n"
      "2 3 1 2 3 1 2 3 1 2 3\n"
      "3 1 2 9 1 2 3 1 10 3 1\n";
  std::vector<int> scores;
  for (int run = 0; run < 2; ++run) {
    FieldLaunch s(level("5", "1000/2000/3000", rows), 7);
    for (float x : {-2.f, 0.5f, 2.f, -1.f}) {
      ASSERT_TRUE(s.untilReady());
      s.shoot({x, 1.f});
    }
    scores.push_back(LevelController::of(s.eng()).score * 1000 + static_cast<int>(s.level().LimitAmount()));
    scores.push_back(s.main().lastLandingRow * 100 + s.main().lastLandingCol);
  }
  EXPECT_EQ(scores[0], scores[2]);
  EXPECT_EQ(scores[1], scores[3]);
}
