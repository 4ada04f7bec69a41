#include "field/Lamp.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "field/InPlayBoosts.h"
#include "tests/support/FieldLaunch.h"

// The four lamps of the game scene: charged by pops of their colour, loaded into the catapult
// bubble by a tap, switched on and off by the level's "POWERUPS" line.

namespace {

std::string level(const std::string& powerups) {
  return "MODE 2\nSIZE 11/70\nLIMIT 0/10\nSTARS 99990/99991/99992\nPOWERUPS " + powerups +
         "\n1 2 3 4 1 2 3 4 1 2 3\n2 3 4 1 2 3 4 1 2 3 4\n";
}

Lamp* lampOf(FieldLaunch& s, Powerups p) {
  for (Lamp* l : Lamp::of(s.eng()).lamps)
    if (l->powerup == p) return l;
  return nullptr;
}

void tap(FieldLaunch& s, const Lamp& lamp) {
  using T = engine::PointerEvent::Type;
  const engine::Vec2 at = s.eng().camera().worldToScreen(lamp.transform().position());
  s.eng().input().push({T::Press, at});
  s.eng().stepHeadless();
  s.eng().input().push({T::Release, at});
  s.eng().stepHeadless();
}

void pop(FieldLaunch& s, ItemColor c, int times) {
  for (int i = 0; i < times; ++i) Ball::of(s.eng()).OnPopped(c);
}

}  // namespace

TEST(Lamp, TheLevelsPowerUpsLineSwitchesLampsOnAndOff) {
  struct Case {
    const char* powerups;
    std::vector<Powerups> on;
  };
  const Case cases[] = {
      {"1/1/1/1", {Powerups::FIRE, Powerups::GROW, Powerups::WATER, Powerups::TRIPLE}},
      {"0/0/0/0", {}},
      {"1/0/2/0", {Powerups::FIRE, Powerups::WATER}},
  };
  for (const Case& c : cases) {
    FieldLaunch s(level(c.powerups));
    ASSERT_TRUE(s.untilReady());
    std::vector<Powerups> on;
    for (Lamp* l : Lamp::of(s.eng()).lamps) on.push_back(l->powerup);
    std::sort(on.begin(), on.end());
    EXPECT_EQ(on, c.on) << c.powerups;
  }
}

// Fifteen pops of the lamp's colour fill it exactly: it glows and plays powerup_fill; a
// sixteenth changes nothing, and nor do pops of other colours or pops outside play.
TEST(Lamp, FifteenPopsOfItsColourFillIt) {
  FieldLaunch s(level("1/1/1/1"));
  ASSERT_TRUE(s.untilReady());
  std::vector<std::string> sounds;
  s.hooks().playSound = [&](const std::string& clip) { sounds.push_back(clip); };
  Lamp* fire = lampOf(s, Powerups::FIRE);
  ASSERT_NE(fire, nullptr);
  ASSERT_EQ(fire->colorLamp, ItemColor::RED);
  pop(s, ItemColor::YELLOW, 20);  // no lamp's colour
  for (Lamp* l : Lamp::of(s.eng()).lamps) EXPECT_EQ(l->charge(), 0.f);
  pop(s, ItemColor::RED, 14);
  EXPECT_LT(fire->charge(), 1.f);
  EXPECT_FALSE(fire->light->activeSelf());
  EXPECT_TRUE(sounds.empty());
  pop(s, ItemColor::RED, 1);
  EXPECT_EQ(fire->charge(), 1.f);
  EXPECT_TRUE(fire->full());
  EXPECT_TRUE(fire->light->activeSelf());
  EXPECT_EQ(sounds, std::vector<std::string>{"powerup_fill"});
  pop(s, ItemColor::RED, 1);
  EXPECT_EQ(fire->charge(), 1.f);
  EXPECT_EQ(sounds.size(), 1u);

  Lamp* grow = lampOf(s, Powerups::GROW);
  setGameStatus(s.eng(), GameState::WinProccess);
  pop(s, grow->colorLamp, 15);
  EXPECT_EQ(grow->charge(), 0.f);
}

// A tap on a full lamp loads its power-up into the catapult bubble and empties the lamp; it
// does nothing while that bubble already carries a power-up or is a colour ball, or outside
// play, and the lamp stays full.
TEST(Lamp, ATapLoadsThePowerUpIntoTheCatapultBubble) {
  FieldLaunch s(level("1/1/1/1"));
  ASSERT_TRUE(s.untilReady());
  std::vector<std::string> sounds;
  s.hooks().playSound = [&](const std::string& clip) { sounds.push_back(clip); };
  Lamp* fire = lampOf(s, Powerups::FIRE);
  Lamp* grow = lampOf(s, Powerups::GROW);
  pop(s, ItemColor::RED, 15);
  pop(s, ItemColor::GREEN, 15);
  sounds.clear();

  tap(s, *fire);
  EXPECT_EQ(s.ready()->PowerUp(), Powerups::FIRE);
  EXPECT_EQ(s.ready()->type(), ItemTypes::Extra);
  EXPECT_EQ(fire->charge(), 0.f);
  EXPECT_TRUE(fire->lightningEffect->activeSelf());
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].rfind("powerup_click_", 0), 0u);
  EXPECT_EQ(s.state(), GameState::Playing) << "a tap on a lamp fires nothing";
  EXPECT_EQ(s.level().LimitAmount(), 30.f);

  tap(s, *grow);  // the bubble carries FIRE already
  EXPECT_EQ(s.ready()->PowerUp(), Powerups::FIRE);
  EXPECT_TRUE(grow->full());

  // The lightning is gone once its sparks are.
  s.eng().runFrames(90);
  EXPECT_FALSE(fire->lightningEffect->activeSelf());
}

TEST(Lamp, ATapDoesNothingOnAColourBallOrOutsidePlay) {
  for (bool colourBall : {true, false}) {
    FieldLaunch s(level("1/1/1/1"));
    ASSERT_TRUE(s.untilReady());
    Lamp* fire = lampOf(s, Powerups::FIRE);
    pop(s, ItemColor::RED, 15);
    if (colourBall)
      ASSERT_TRUE(applyColorBall(s.eng()));
    else
      setGameStatus(s.eng(), GameState::Pause);
    EXPECT_FALSE(fire->ready());
    fire->OnClick();
    EXPECT_EQ(s.ready()->PowerUp(), Powerups::NONE) << colourBall;
    EXPECT_TRUE(fire->full()) << colourBall;
  }
}

// A loaded TRIPLE shot fires two more bubbles along the side lines; each burns where it lands.
TEST(Lamp, ALoadedTripleShotFiresThreeBubbles) {
  FieldLaunch s("MODE 2\nSIZE 11/70\nLIMIT 0/10\nSTARS 99990/99991/99992\nPOWERUPS 1/1/1/1\n"
               "1 2 3 4 1 2 3 4 1 2 3\n2 3 4 1 2 3 4 1 2 3 4\n3 4 1 2 3 4 1 2 3 4 1\n4 1 2 3 4 1 2 3 4 1 2\n");
  ASSERT_TRUE(s.untilReady());
  int thrown = 0;
  Ball::of(s.eng()).OnThrew.subscribe([&] { ++thrown; });
  Lamp* triple = lampOf(s, Powerups::TRIPLE);
  pop(s, triple->colorLamp, 15);
  tap(s, *triple);
  ASSERT_EQ(s.ready()->PowerUp(), Powerups::TRIPLE);
  auto count = [&](int row) {
    int n = 0;
    for (int c = 0; c < 11; ++c) n += s.cell(row, c)->Busy() != nullptr;
    return n;
  };
  s.shoot({0.f, 1.f});
  EXPECT_EQ(thrown, 3);
  // Each lands under row 3 and burns its ring: the two bubbles above it, and itself.
  EXPECT_EQ(count(3), 11 - 6);
  EXPECT_EQ(count(4), 0);
  EXPECT_EQ(count(2), 11);
  EXPECT_EQ(s.level().LimitAmount(), 29.f) << "one move for the three";
}
