/*
 * Runs the guidance mask inside a launched scene: which touches its hole lets through, how each
 * mask style shrinks onto its target, and which requests hide it. The later tests put their own
 * rectangles into the manager's targetList, ask for a mask by index into that list, then step
 * frames and read sizes and visibility back. No launch here gets a server, and the first test
 * alone stores a user record.
 */
#include <gtest/gtest.h>

#include "economy/Player.h"
#include <cmath>

#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "tests/support/ShareLaunch.h"
#include "tests/support/TempDir.h"
#include "ui/GuidanceHole.h"
#include "ui/GuidanceMasks.h"
#include "ui/ShaderGuidanceControllers.h"

// The newcomer guidance mask in the level scene's canvases: its hole, its steps and its touches.
namespace {

constexpr const char* kShareWindow = "CanvasShareWindows/ShareWindows/MainWindow";

// Needs a current manager, so call it only once the ShareLaunch exists, whose constructor builds
// the mask.
GuidanceMasks& masks(ShareLaunch& game) { return *GuidanceMasks::of(game.eng()).current; }

}  // namespace

TEST(GuidanceMask, AfterTheWalletTheHoleOverTheInviteIconAloneTakesTouches) {
  TempDir data;
  ShareLaunch game(data.path(), nullptr, {loggedInAs("", 1)});
  EXPECT_FALSE(game.shown("CanvasMask/b_Mask")) << "hidden when made";
  // The stored counter is 1 at this point; closing the wallet moves it to 2 and raises the mask.
  newcomerGuide::walletClosed(game.eng());
  EXPECT_EQ(Player::of(game.eng()).getNewPlayerGuide(), 2);
  ASSERT_TRUE(game.shown("CanvasMask/b_Mask"));
  EXPECT_FALSE(game.shown("CanvasMask/c_Mask"));
  EXPECT_FALSE(game.shown("CanvasMask/r_Mask"));
  game.seconds(1);

  // On the games icon and on the wallet button, outside the hole: nothing happens.
  for (const char* path : {"CanvasShare/Icons/btnNeiDao", "CanvasSceneWorking/btSceneWorking"}) {
    const engine::UiReach reach = engine::uiReach(game.eng(), *game.object(path));
    EXPECT_FALSE(reach.reached()) << path << " is under the mask";
    const auto r = *engine::screenRect(game.eng(), *game.object(path));
    // Pressed by raw position even though uiReach has just reported it blocked, so the checks
    // after the loop show that the real input path opens nothing either.
    game.tapAt({r.x + r.width / 2, r.y + r.height / 2});
  }
  EXPECT_FALSE(game.shown("CanvasShareWindows/ShareWindows"));
  EXPECT_FALSE(game.shown("CanvasWorking/WorkWindows"));
  EXPECT_TRUE(game.shown("CanvasMask/b_Mask"));

  // Inside the hole the icon takes the touch; the window that opens takes the mask away.
  game.tap("UIUserInfo/BottomPanel/btnShare");
  EXPECT_TRUE(game.shown(kShareWindow));
  EXPECT_FALSE(game.shown("CanvasMask/b_Mask"));
  // The step is passed: closing the wallet again shows nothing.
  newcomerGuide::walletClosed(game.eng());
  EXPECT_FALSE(game.shown("CanvasMask/b_Mask"));
}

TEST(GuidanceMask, TheHoleStartsTenTimesTooLargeAndSettlesAQuarterLargerThanItsTarget) {
  TempDir data;
  ShareLaunch game(data.path(), nullptr);
  engine::GameObject& canvas = *game.eng().activeScene().find("CanvasMask");
  engine::GameObject& target = engine::createUiObject(canvas, "Target", {100, -200}, {100, 40});
  GuidanceMasks& mgr = masks(game);
  // Requests are indexes into this list, so id 1 is the target and id 0 stays null.
  mgr.targetList = {nullptr, target.getComponent<engine::RectTransform>()};
  GuidanceHole& hole = *mgr.basic;
  auto* holeRect = game.object("CanvasMask/b_Mask/mask")->getComponent<engine::RectTransform>();

  mgr.showRectMask(1, false, 0.5f);
  // The settled size is the target's times 1.25: 100 x 40 gives 125 x 50. The shrink starts at ten
  // times that, 1250 x 500.
  EXPECT_FLOAT_EQ(hole._targetOffsetX, 125);
  EXPECT_FLOAT_EQ(hole._targetOffsetY, 50);
  EXPECT_FLOAT_EQ(hole._currentOffsetX, 1250);
  EXPECT_FLOAT_EQ(hole._currentOffsetY, 500);
  // One frame must land strictly between the two ends, which proves the hole is moving and did not
  // jump.
  game.run(1);
  EXPECT_GT(holeRect->size().x, 125);
  EXPECT_LT(holeRect->size().x, 1250);
  game.seconds(3);
  EXPECT_NEAR(holeRect->size().x, 125, 0.5);
  EXPECT_NEAR(holeRect->size().y, 50, 0.5);
  EXPECT_EQ(holeRect->transform().position(), target.transform().position());

  // With the game's time stopped a pausing request still shrinks, over its time of real seconds.
  game.eng().time().timeScale = 0;
  // The second argument asks for the pausing behaviour; with timeScale at 0 the shrink can advance
  // on real time alone.
  mgr.showCircleMask(1, true, 0.5f);
  game.seconds(0.25);
  // Halfway through the 0.5 s the factor is midway between 10 and 1, so 5.5 times 125, about 687;
  // half a target width of slack allows for frame steps.
  EXPECT_NEAR(holeRect->size().x, 125 * 5.5, 125 * 0.5);
  game.seconds(0.3);
  // 0.55 s have now passed, more than the 0.5 s asked for, so the size is compared as finished,
  // without the tolerance the scaled-time shrink needed.
  EXPECT_FLOAT_EQ(holeRect->size().x, 125);
  EXPECT_FLOAT_EQ(holeRect->size().y, 50);
  game.eng().time().timeScale = 1;
}

TEST(GuidanceMask, ARequestWithoutATargetOnScreenHidesEveryMask) {
  TempDir data;
  ShareLaunch game(data.path(), nullptr);
  engine::GameObject& canvas = *game.eng().activeScene().find("CanvasMask");
  engine::GameObject& target = engine::createUiObject(canvas, "Target", {0, 0}, {100, 40});
  engine::GameObject& hidden = engine::createUiObject(canvas, "Hidden", {0, 0}, {100, 40});
  hidden.setActive(false);
  GuidanceMasks& mgr = masks(game);
  mgr.targetList = {target.getComponent<engine::RectTransform>(), nullptr, hidden.getComponent<engine::RectTransform>()};
  // In order: a negative id, a null entry, an inactive object, the first index past the three
  // entries, and one far past them.
  for (int id : {-1, 1, 2, 3, 99}) {
    // A valid request comes first each time, so the mask is known to be up and its absence
    // afterwards is due to the bad id.
    mgr.showRectMask(0, false, 0.3f);
    ASSERT_TRUE(game.shown("CanvasMask/b_Mask"));
    mgr.showRectMask(id, false, 0.3f);
    EXPECT_FALSE(game.shown("CanvasMask/b_Mask")) << id;
    EXPECT_EQ(mgr.shownTarget(), nullptr) << id;
  }
  // A target that leaves the screen takes its mask with it.
  mgr.showRectMask(0, false, 0.3f);
  target.setActive(false);
  // The mask follows the target's state during a frame, so one has to run before the check.
  game.run(1);
  EXPECT_FALSE(game.shown("CanvasMask/b_Mask"));
}

TEST(GuidanceMask, TheShaderStylesCoverTheScreenFirstAndShrinkOntoTheTarget) {
  TempDir data;
  ShareLaunch game(data.path(), nullptr);
  engine::GameObject& canvas = *game.eng().activeScene().find("CanvasMask");
  engine::GameObject& target = engine::createUiObject(canvas, "Target", {0, 0}, {120, 160});
  GuidanceMasks& mgr = masks(game);
  // SetTarget is called on the controllers directly here, so their mask objects are switched on by
  // hand.
  mgr.c_Mask->setActive(true);
  mgr.r_Mask->setActive(true);
  auto* rect = target.getComponent<engine::RectTransform>();
  mgr.circle->SetTarget(rect, false, 0.3f);
  mgr.rect->SetTarget(rect, false, 0.3f);
  EXPECT_FLOAT_EQ(mgr.circle->_radius, 100);  // half the diagonal of 120 x 160
  // The starting radius is half the diagonal of 720 x 1280, about 734.3, enough to reach the
  // corners from the centre.
  EXPECT_NEAR(mgr.circle->_material.floats["_Slider"], std::hypot(360.f, 640.f), 0.01);
  // Half extents, 120 / 2 and 160 / 2, unlike the basic hole's offsets, which are full sizes with
  // a quarter added.
  EXPECT_FLOAT_EQ(mgr.rect->_targetOffsetX, 60);
  EXPECT_FLOAT_EQ(mgr.rect->_targetOffsetY, 80);
  game.seconds(3);
  EXPECT_NEAR(mgr.circle->_material.floats["_Slider"], 100, 0.1);
  EXPECT_NEAR(mgr.rect->_material.floats["_SliderX"], 60, 0.1);
  EXPECT_NEAR(mgr.rect->_material.floats["_SliderY"], 80, 0.1);
  mgr.closeMask();
  EXPECT_FALSE(game.shown("CanvasMask/c_Mask"));
  EXPECT_FALSE(game.shown("CanvasMask/r_Mask"));
}
