// The goal on the pre-level banner and the tips of kinds a level shows for the first time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Prefs.h"
#include "engine/ui/Text.h"
#include "flow/KindTips.h"
#include "tests/support/PopupLaunch.h"

namespace {

// A cub (9), ice (19), stone (8), a fire (15) and a water bubble (17) among plain ones.
std::string mixedLevel() { return "MODE 2\nSIZE 11/70\nLIMIT 0/5\nSTARS 10/20/30\n9 19 8 15 17 1 1 2 2 3 3\n"; }

std::vector<std::string> names(const std::vector<const LevelKind*>& kinds) {
  std::vector<std::string> out;
  for (const LevelKind* k : kinds) out.push_back(k->name);
  return out;
}

// The tip texts shown in one start of the level, in order.
std::vector<std::string> tipsOfOneStart(PopupLaunch& s) {
  std::vector<std::string> shown;
  const std::string strip = "Canvas/KindTips/Strip";
  for (int frame = 0; frame < 60 * 30; ++frame) {
    s.frames(1);
    if (!PopupLaunch::shownAt(s.eng(), strip)) continue;
    const std::string text = PopupLaunch::textAt(s.eng(), strip + "/Text");
    if (shown.empty() || shown.back() != text) shown.push_back(text);
  }
  return shown;
}

}  // namespace

TEST(KindTips, TheKindsAreReadFromTheBuiltFieldAndTheGoalNamesTheCubs) {
  PopupLaunch s({.level = mixedLevel(), .whiteBag = true});  // no packet bubbles placed
  ASSERT_TRUE(s.untilReady());
  EXPECT_EQ(names(kindsOnField(s.eng())), (std::vector<std::string>{"cubs", "fire", "water", "ice", "stone"}));
  EXPECT_EQ(levelGoalText(s.eng()), "Liberte 1 filhote") << "the fixture's Portuguese, in the form for one";

  PopupLaunch plain({.level = "MODE 2\nSIZE 11/70\nLIMIT 0/5\nSTARS 10/20/30\n1 1 2 2 0 0 0 0 0 0 0\n"});
  ASSERT_TRUE(plain.untilReady());
  EXPECT_TRUE(kindsOnField(plain.eng()).empty());
  EXPECT_EQ(levelGoalText(plain.eng()), "") << "no cubs, no goal to name";
}

// Each kind is explained once, with its picture, the first time; a restart of the level (a new
// scene) explains nothing again.
TEST(KindTips, EachNewKindIsExplainedOnceAndStoredAsSeen) {
  PopupLaunch s({.level = mixedLevel(), .whiteBag = true});  // no packet bubbles placed
  ASSERT_TRUE(s.untilReady());
  const std::vector<std::string> first = tipsOfOneStart(s);
  ASSERT_EQ(first.size(), 5u);
  EXPECT_EQ(first[0], "Filhotes estão presos em bolhas. Estoure as bolhas em volta para libertar todos");
  EXPECT_EQ(s.eng().prefs().getInt("Seen.Tip.cubs"), 1);
  EXPECT_EQ(s.eng().prefs().getInt("Seen.Tip.stone"), 1);
  EXPECT_EQ(s.eng().prefs().getInt("Seen.Tip.grow"), 0) << "not on this level";

  s.progress().Lifes = 5;
  ASSERT_TRUE(s.tap("HUD/TopBar/Pause"));
  s.frames(30);
  ASSERT_TRUE(s.tap("Canvas/MenuPause/Panel/Restart"));
  ASSERT_TRUE(s.untilReady());
  EXPECT_TRUE(tipsOfOneStart(s).empty());
}
