/*
 * Runs the game's state machine in a small scene and checks which states it stores, announces and
 * moves on to by itself. Machine builds that scene, records the announced states in heard and
 * gives access to the shared and the current object. Timed changes are reached by stepping frames,
 * 60 to the second. Tests of tutorials, wins and running out of moves also ask for the level
 * controller.
 */
#include "flow/GameStateMachine.h"

#include <gtest/gtest.h>

#include "core/GameSettings.h"
#include "engine/Prefs.h"
#include "field/BoostVariables.h"
#include "field/LevelController.h"
#include "field/LevelData.h"
#include "tests/support/TestEngine.h"

namespace {

// A scene with the state machine alone, and the level controller when asked for.
struct Machine {
  // The open level is stored before the scene loads, so the controller finds it at its start.
  // Listening begins after the first step, which keeps the start-up states out of heard.
  explicit Machine(bool withController = false, int level = 1) {
    eng->prefs().setInt("VELKO_OpenLevel", level);
    eng->registerScene("game", [withController](engine::Scene& s) {
      s.createObject("GameEvent").addComponent<GameStateMachine>();
      if (withController) s.createObject("Main Camera").addComponent<LevelController>();
    });
    eng->loadScene("game");
    eng->stepHeadless();
    GameStateMachine::of(*eng).OnStatus.subscribe([this](GameState s) { heard.push_back(s); });
    heard.clear();
  }
  engine::Engine& engine() { return *eng; }
  GameStateMachine::Shared& shared() { return GameStateMachine::of(*eng); }
  // Needs the loaded scene, since current is the component living in it.
  GameStateMachine& events() { return *shared().current; }
  GameState status() { return gameStatus(*eng); }

  TestEngine eng;
  std::vector<GameState> heard;
};

}  // namespace

TEST(GameStateMachine, SettingTheSameStateAgainDoesNothing) {
  Machine m;
  m.events().SetGameStatus(GameState::Playing);
  m.events().SetGameStatus(GameState::Playing);
  EXPECT_EQ(m.heard, std::vector<GameState>{GameState::Playing});
  EXPECT_EQ(m.status(), GameState::Playing);
}

TEST(GameStateMachine, TutorialIsStoredAndAnnouncedAsPlaying) {
  struct Case {
    int level;
    int guide;
    bool tutorial;
  };
  // A tutorial is asked for on level 1 with the guide at 1. Level 1 with the guide at 0, and level
  // 2 with it at 3, are not enough, yet the state becomes Playing in all three.
  for (const Case& c : {Case{1, 1, true}, Case{1, 0, false}, Case{2, 3, false}}) {
    Machine m(true, c.level);
    int asked = 0;
    const int sub = m.shared().OnTutorialRequested.subscribe([&] { ++asked; });
    m.shared().newPlayerGuide = [g = c.guide] { return g; };
    m.events().SetGameStatus(GameState::Tutorial);
    EXPECT_EQ(m.status(), GameState::Playing);
    ASSERT_FALSE(m.heard.empty());
    EXPECT_EQ(m.heard.back(), GameState::Playing);
    EXPECT_EQ(asked, c.tutorial ? 1 : 0) << c.level << " " << c.guide;
    // The counter is declared after m and is destroyed first, so the handler that refers to it is
    // removed before either goes.
    m.shared().OnTutorialRequested.unsubscribe(sub);
  }
}

TEST(GameStateMachine, WaitAfterCloseResumesPlayOneSecondAfterTheLastRequest) {
  Machine m;
  m.events().SetGameStatus(GameState::WaitAfterClose);
  m.eng->runFrames(45);  // 0.75 s
  m.events().SetGameStatus(GameState::WaitAfterClose);  // restarts the wait
  m.eng->runFrames(45);
  // By now 90 frames have passed since the first request but only 45 since the second. A wait
  // still counting from the first would have ended at 60; the next 20 frames bring the second to
  // 65.
  EXPECT_EQ(m.status(), GameState::WaitAfterClose);
  m.eng->runFrames(20);
  EXPECT_EQ(m.status(), GameState::Playing);
}

TEST(GameStateMachine, AWinStartsItsSequenceOnceButResetsBoostsEachTime) {
  Machine m(true);
  LevelData::of(m.engine()).SetLimitAmount(0);  // no bonus shots to fire
  BoostVariables::of(m.engine()).AimBoost = true;
  m.events().SetGameStatus(GameState::WinProccess);
  EXPECT_TRUE(m.events().winStarted);
  EXPECT_FALSE(BoostVariables::of(m.engine()).AimBoost);
  // Leaving the win state makes the next WinProccess a real change, since setting the same state
  // twice in a row would do nothing.
  m.events().SetGameStatus(GameState::Playing);
  BoostVariables::of(m.engine()).AimBoost = true;
  m.events().SetGameStatus(GameState::WinProccess);
  EXPECT_FALSE(BoostVariables::of(m.engine()).AimBoost);
  // One sequence: it stores the win once, whatever the flicker.
  m.eng->runFrames(60 * 6);
  EXPECT_EQ(m.status(), GameState::WinMenu);
  EXPECT_EQ(std::count(m.heard.begin(), m.heard.end(), GameState::WinMenu), 1);
}

TEST(GameStateMachine, RunningOutOfMovesOffersToContinueUnlessMovesCameBack) {
  {
    // The inner scope ends this machine before the second one is built, so each starts from its
    // own state.
    Machine m(true);
    LevelData::of(m.engine()).SetLimitAmount(0);
    m.events().SetGameStatus(GameState::OutOfMoves);
    m.eng->runFrames(60 * 2);
    EXPECT_EQ(m.status(), GameState::PreFailed);
    EXPECT_EQ(GameSettings::of(m.engine()).gameType, "Fail");
  }
  Machine m(true);
  LevelData::of(m.engine()).SetLimitAmount(0);
  m.events().SetGameStatus(GameState::OutOfMoves);
  m.eng->runFrames(30);
  LevelData::of(m.engine()).SetLimitAmount(5);  // extra moves granted during the banner
  m.eng->runFrames(60 * 2);
  // 150 frames have passed since the moves ran out, more than the 120 after which the first
  // machine had reached PreFailed.
  EXPECT_EQ(m.status(), GameState::OutOfMoves);
  EXPECT_EQ(GameSettings::of(m.engine()).gameType, "");
}
