/*
 * Checks that the level's display follows the shared game state, and that its buttons change that
 * state. Most tests launch the whole level scene through LevelLaunch, write to the player's
 * progress, the level data or the score, run one frame and read the labels and bars again. That
 * frame matters, because the read-outs catch up when the scene is stepped. Camera sizes are
 * instead checked by calling the sizing function directly.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "economy/Player.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "field/LevelController.h"
#include "field/LevelData.h"
#include "flow/GameStateMachine.h"
#include "flow/HudReadout.h"
#include "flow/Level.h"
#include "flow/LevelButton.h"
#include "flow/ScoreBar.h"
#include "flow/ScreenFitting.h"
#include "tests/flow/LevelLaunch.h"
#include "tests/support/TempDir.h"

namespace {

// An ASSERT can't be used in a function that returns a value, so a wrong path throws, and gtest
// reports the exception as a failure naming the path.
engine::Text& labelOf(engine::Engine& e, const char* path) {
  engine::GameObject* o = e.find(path);
  if (!o) throw std::runtime_error(std::string("no ") + path);
  return *o->getComponent<engine::Text>();
}

}  // namespace

TEST(Hud, TheMovesTurnRedAndPulseAtFiveOrFewerWhilePlaying) {
  TempDir dir;
  // Sound is switched on because the alert is checked through the audio device's list of plays.
  LevelLaunch game(dir.path(), {.sound = true});
  ASSERT_TRUE(game.stepUntil([&] { return game.state() == GameState::Playing; }));
  engine::Text& moves = labelOf(game.eng(), "HUD/TopBar/Moves");
  auto* pulse = moves.getComponent<engine::Animator>();
  const engine::Color white = engine::Color::white();
  auto& device = engine::AudioDevice::of(game.eng());
  struct Case {
    float moves;
    GameState state;
    bool red;
    const char* text;
  };
  // The order matters: 12 follows 5 to show that the red goes away again, and 3 comes with a
  // blocked game to show that few moves alone don't trigger it.
  for (const Case& c : {Case{6, GameState::Playing, false, "6"}, Case{5, GameState::Playing, true, "5"},
                        Case{12, GameState::Playing, false, "12"}, Case{3, GameState::BlockedGame, false, "3"}}) {
    LevelData::of(game.eng()).SetLimitAmount(c.moves);
    setGameStatus(game.eng(), c.state);
    // The pulse and the recorded plays are cleared before the step, so what is found afterwards
    // was started by this one frame and not by the case before.
    pulse->stop();
    device.clearPlays();
    game.run(1);
    EXPECT_EQ(moves.text, c.text);
    // Comparing with white covers both directions without tying the test to an exact shade of red.
    EXPECT_EQ(moves.color == white, !c.red) << c.moves;
    EXPECT_EQ(pulse->isPlaying(), c.red) << c.moves;
    const bool alerted = !device.plays().empty() && device.plays().back().clip == "alert";
    EXPECT_EQ(alerted, c.red) << c.moves;
  }
  // The alert plays once per pulse, not every frame.
  LevelData::of(game.eng()).SetLimitAmount(2);
  setGameStatus(game.eng(), GameState::Playing);
  device.clearPlays();
  game.run(30);  // half a pulse
  int alerts = 0;
  for (const auto& p : device.plays()) alerts += p.clip == "alert";
  EXPECT_EQ(alerts, 1);
}

TEST(Hud, ReadOutsFollowTheSharedState) {
  TempDir dir;
  LevelLaunch game(dir.path());
  game.run(2);
  auto& p = game.progress();
  p.Lifes = 3;
  p.Gems = 41;
  LevelController::of(game.eng()).score = 1250;
  game.run(1);
  EXPECT_EQ(labelOf(game.eng(), "HUD/LifeChip/Lifes").text, "3");
  EXPECT_EQ(labelOf(game.eng(), "HUD/GemChip/Gems").text, "41");
  EXPECT_EQ(labelOf(game.eng(), "HUD/TopBar/Score").text, "1250");
  EXPECT_EQ(labelOf(game.eng(), "HUD/TopBar/Level").text, "1");
  const LevelData& level = LevelData::of(game.eng());
  EXPECT_EQ(labelOf(game.eng(), "HUD/TopBar/Target").text,
            std::to_string(level.GetTargetCount()) + "/" + std::to_string(level.GetTotalTargetCount()));
  // Zero is shown as a plus sign, while 3 stays a number.
  EXPECT_EQ(HudReadout::GetPlus(0), "+");
  EXPECT_EQ(HudReadout::GetPlus(3), "3");
}

TEST(Hud, TheStarMarkersStandAtTheirThresholdsAndTheBarNeverOverfills) {
  TempDir dir;
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // launch reads it.
  std::ofstream(dir.path() / "level.txt") << "MODE 2\nSIZE 11/70\nLIMIT 0/5\nCOLOR LIMIT 3\nSTARS 75/300/300\n"
                                             "POWERUPS 0/0/0/0\n1 9 2 2 3 3 1 1 2 2 3\n";
  LevelLaunch game(dir.path(), {.levelFile = dir.path() / "level.txt"});
  game.run(1);
  ScoreBar& bar = *ScoreBar::of(game.eng()).current;
  const float w = bar.getComponent<engine::RectTransform>()->size().x;
  // Positions count from the bar's centre. The first star stands at 75 of 300, or 25 percent: on a
  // bar 200 wide that is 50 from the left edge, which gives 50 - 100 = -50.
  EXPECT_FLOAT_EQ(bar.parts.star1->anchoredPosition().x, w * 25 / 100 - w / 2);
  EXPECT_FLOAT_EQ(bar.parts.star2->anchoredPosition().x, w / 2) << "star2 equal to star3 sits at the end";
  bar.UpdateDisplay(1.5f);
  EXPECT_FLOAT_EQ(bar.parts.fill->fillAmount(), bar.maxWidth);
  // Asking has a side effect: on a full bar it returns true and also empties the fill. The fill
  // must therefore be checked before this call.
  EXPECT_TRUE(bar.IsFull());
  EXPECT_FLOAT_EQ(bar.parts.fill->fillAmount(), 0) << "a full bar empties";
  LevelController::of(game.eng()).score = 150;
  game.run(1);
  // A score of 150 against the third star's 300 gives one half. It is past the first threshold of
  // 75 but short of the second, so one star shows.
  EXPECT_FLOAT_EQ(bar.parts.fill->fillAmount(), 0.5f) << "the bar follows the score to the third star";
  EXPECT_TRUE(LevelController::of(game.eng()).current->starsObject[0]->activeSelf()) << "the first star is earned";
  EXPECT_FALSE(LevelController::of(game.eng()).current->starsObject[1]->activeSelf());
}

TEST(Hud, ALevelButtonShowsItsLockNumberAndStarsAndChoosesItsLevel) {
  TempDir dir;
  // These values are written before the scene starts, so the buttons find them in place.
  LevelLaunch game(dir.path(), {.store = [](engine::Prefs& s) {
    s.setInt("VELKO_OpenLevel", 3);
    s.setInt("VELKO_ShowLevel", 3);
    s.setInt("Score3", 900);
    s.setInt("Level.005.StarsCount", 2);
    s.setInt("Level.004.StarsCount", 3);
  }});
  engine::GameObject& list = engine::createUiObject(*game.eng().find("HUD"), "List");
  struct Case {
    int number;
    bool locked;
    int stars;
  };
  std::vector<std::pair<Case, Level*>> buttons;
  // Level 3 has a stored score but no star count, so it shows no stars. Level 5 has two stars
  // stored and still stays locked; its number is blank, but the stars show.
  for (const Case& c : {Case{1, false, 0}, Case{3, false, 0}, Case{4, false, 3}, Case{5, true, 2}, Case{6, true, 0}})
    buttons.push_back({c, &addLevelButton(list, c.number, {0, 0})});
  game.run(1);
  for (auto& [c, button] : buttons) {
    EXPECT_EQ(button->lockimage->activeSelf(), c.locked) << c.number;
    EXPECT_EQ(button->label->text, c.locked ? "" : std::to_string(c.number)) << c.number;
    // With 2 stars, indexes 0 and 1 are active and index 2 is not.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(button->stars[std::size_t(i)]->activeSelf(), i < c.stars) << c.number;
  }
  // Index 2 is the button for level 4. Starting it replaces the open level 3 in the store and goes
  // to the play menu, not straight into play.
  buttons[2].second->StartLevel();
  EXPECT_EQ(game.prefs().getInt("VELKO_OpenLevel"), 4);
  EXPECT_EQ(game.state(), GameState::PlayMenu);
}

TEST(Hud, ThePauseButtonPausesOnlyAGameInPlayAndTheGuideCounterIsTheRecords) {
  TempDir dir;
  LevelLaunch game(dir.path());
  ASSERT_TRUE(game.stepUntil([&] { return game.state() == GameState::Playing; }));
  engine::Button& pause = *game.eng().find("HUD/TopBar/Pause")->getComponent<engine::Button>();
  setGameStatus(game.eng(), GameState::BlockedGame);
  pause.click();
  EXPECT_EQ(game.state(), GameState::BlockedGame) << "a shot in flight is not paused";
  setGameStatus(game.eng(), GameState::Playing);
  pause.click();
  EXPECT_EQ(game.state(), GameState::Pause);

  Player::of(game.eng()).addNewPlayerGuide();
  Player::of(game.eng()).addNewPlayerGuide();
  // The state machine reads the guide counter through a function, which in this scene leads to the
  // player's record; two additions must show up as 2.
  EXPECT_EQ(GameStateMachine::of(game.eng()).newPlayerGuide(), 2);
}

TEST(ScreenFitting, TallScreensGetTheirCameraSizeAndEveryTwentyLevelsABackdrop) {
  struct Case {
    const char* scene;
    float aspect, size;
  };
  // The last argument of sizeFor is a size of 7, and it comes back unchanged for the map at 1.4
  // and for the loading scene.
  for (const Case& c : {Case{"game", 1.78f, 7}, Case{"game", 2.06f, 8}, Case{"game", 2.17f, 8.4f}, Case{"game", 2.1f, 8.2f},
                        Case{"map", 1.78f, 12.8f}, Case{"map", 1.33f, 9.76f}, Case{"map", 2.3f, 14.82f},
                        Case{"map", 1.4f, 7.f}, Case{"loading", 2.3f, 7.f}})
    EXPECT_FLOAT_EQ(CameraSize::sizeFor(c.scene, c.aspect, 7), c.size) << c.scene << " " << c.aspect;

  TempDir dir;
  LevelLaunch game(dir.path());
  game.run(1);
  engine::GameObject& backdrop = *game.eng().find("Background");
  auto& fit = *backdrop.getComponent<Background>();
  EXPECT_EQ(fit.pictures, std::vector<std::string>{"background"});
  fit.pictures = {"first", "second"};
  // Levels 20 and 21 sit on either side of the first change. At twenty levels each, two pictures
  // cover only 40, so 101 checks that a level beyond them still gets a picture from the list.
  for (auto [level, picture] : {std::pair{20, "first"}, std::pair{21, "second"}, std::pair{101, "second"}}) {
    LevelController::of(game.eng()).current->currentLevel = level;
    // The picture is chosen when the object becomes active, so changing the level alone would
    // leave the old one showing.
    backdrop.setActive(false);
    backdrop.setActive(true);
    EXPECT_EQ(fit.picture->sprite, picture) << level;
  }

  engine::GameObject& tip = game.eng().activeScene().createObject("Tip");
  tip.transform().setPosition({1.5f, -2});
  auto& marker = game.eng().activeScene().createObject("Marker").addComponent<LevelPositioner>();
  marker.levelTextTips = &tip;
  game.run(1);
  // After one frame the marker stands where its tip object is.
  EXPECT_EQ(marker.transform().position(), (engine::Vec2{1.5f, -2}));
}
