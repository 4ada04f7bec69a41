/*
 * Checks how many numbered levels are found on disk, and that the level list can be scrolled to
 * its very end. The first test writes level files into a temporary folder and counts them. The
 * second opens the list in a running game and drags it with pointer events, a frame at a time,
 * until the last level can be reached.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/LevelFiles.h"
#include "economy/Player.h"
#include "engine/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiReach.h"
#include "field/LevelData.h"
#include "tests/support/PopupLaunch.h"
#include "tests/support/TempDir.h"

namespace {

using T = engine::PointerEvent::Type;

TEST(LevelFiles, TheNumberedFilesCountUpToTheFirstGapAndNeverTheEndlessOne) {
  struct Case {
    const char* what;
    int files;    // Levels/1 … Levels/files
    int missing;  // a number left out, 0: none
    // Counting stops at the first missing number: with 20 files and no 7, the result is 6,
    // although 8 to 20 exist.
    int count;
  } cases[] = {{"a hundred files", 100, 0, 100}, {"twelve", 12, 0, 12}, {"a gap at 7", 20, 7, 6}, {"none", 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "Levels");
    for (int n = 1; n <= c.files; ++n)
      if (n != c.missing) std::ofstream(dir.path() / "Levels" / (std::to_string(n) + ".txt")) << "MODE 2\n";
    // Written in each case. After a hundred files it follows 100 directly, so a count without an
    // upper bound would give 101.
    std::ofstream(dir.path() / "Levels" / "101.txt") << "MODE 2\n";
    EXPECT_EQ(levelFiles::numbered(engine::Resources(dir.path())), c.count);
  }
}

TEST(LevelListScroll, EveryNumberedLevelAndTheEndlessOneIsReachedByScrolling) {
  PopupLaunch s{{.level = blueCannotWin()}};
  ASSERT_TRUE(s.untilReady());
  engine::Engine& e = s.eng();
  s.menus().LevelList->setActive(true);
  s.frames(30);
  const int numbered = Player::of(e).numberedLevels();
  ASSERT_GE(numbered, 12);
  for (int level = 1; level <= numbered; ++level) EXPECT_TRUE(e.find("Canvas/LevelList/Panel/List/Level" + std::to_string(level))) << level;
  const engine::GameObject* endless = e.find("Canvas/LevelList/Panel/List/Level101");
  ASSERT_TRUE(endless);
  auto* view = e.find("Canvas/LevelList/Panel/ListView")->getComponent<engine::ScrollView>();
  ASSERT_GT(view->maxOffset(), 0);
  // An object without a CanvasGroup counts as visible; only an alpha of exactly 0 hides it.
  auto hidden = [](const engine::GameObject& o) {
    const auto* g = o.getComponent<engine::CanvasGroup>();
    return g && g->alpha == 0;
  };

  // The finger drags the list up until it goes no further.
  const engine::Vec2 middle{360, 640};
  // Each pass drags 240 upwards in six steps of 40. The cap of 20 passes ends the loop even if the
  // list never reaches its end, and the check after it then fails.
  for (int i = 0; i < 20 && view->offset() < view->maxOffset(); ++i) {
    e.input().push({T::Press, middle});
    s.frames(1);
    for (int k = 1; k <= 6; ++k) {
      e.input().push({T::Move, middle + engine::Vec2{0, -40.f * k}});
      s.frames(1);
    }
    e.input().push({T::Release, middle + engine::Vec2{0, -240}});
    // One second lets the list come to rest before its offset is compared again.
    s.frames(60);
  }
  EXPECT_FLOAT_EQ(view->offset(), view->maxOffset());
  EXPECT_FALSE(hidden(*endless));
  const engine::GameObject* last = e.find("Canvas/LevelList/Panel/List/Level" + std::to_string(numbered));
  EXPECT_FALSE(hidden(*last));
  EXPECT_TRUE(engine::uiReach(e, *last).reached()) << engine::uiReach(e, *last).describe();
  EXPECT_TRUE(PopupLaunch::open(s.menus().LevelList)) << "the drags chose no level";
}

}  // namespace
