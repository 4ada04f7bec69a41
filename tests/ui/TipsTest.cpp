/*
 * Drives TipsWindow by hand-fed time steps and checks what it reports to its view: tips created,
 * moved, hidden and reused. No engine is involved; a recording view stands in for the screen.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "ui/TipsWindow.h"

namespace {

// Keyed by tip index, so a reused tip overwrites its old text and height, while created and hidden
// keep every call in order.
struct RecordingView : TipsView {
  void containerShown() override { ++containerShows; }
  void tipCreated(std::size_t index) override { created.push_back(index); }
  void tipShown(std::size_t index, const std::string& text) override { texts[index] = text; }
  void tipMoved(std::size_t index, float y) override { y_[index] = y; }
  void tipHidden(std::size_t index) override { hidden.push_back(index); }

  int containerShows = 0;
  std::vector<std::size_t> created;
  std::map<std::size_t, std::string> texts;
  std::map<std::size_t, float> y_;
  std::vector<std::size_t> hidden;
};

// Steps the window in 0.02 s frames for `seconds`.
void run(TipsWindow& window, double seconds) {
  // Adding 0.5 rounds to the nearest frame count, so a quotient just under 5 for 0.1 s still gives
  // 5 frames.
  for (int frames = static_cast<int>(seconds / 0.02 + 0.5); frames > 0; --frames) window.update(0.02);
}

TEST(Tips, TipsShownTogetherFloatSeparatelyForOnePointTwoSeconds) {
  RecordingView view;
  TipsWindow window(&view);
  window.ShowCommonNews("a");
  window.ShowCommonNews("b");
  window.ShowCommonNews("c");
  EXPECT_TRUE(window.visible());
  EXPECT_EQ(view.containerShows, 1);
  EXPECT_EQ(view.created, (std::vector<std::size_t>{0, 1, 2}));
  EXPECT_EQ(view.texts[2], "c");

  run(window, 0.1);
  EXPECT_FLOAT_EQ(view.y_[1], 150.f);
  run(window, 0.1);
  EXPECT_FLOAT_EQ(view.y_[1], 300.f);
  // Brings the total to 1.18 s, or 59 frames; the single frame run after the checks reaches 1.2 s.
  run(window, 0.98);
  EXPECT_TRUE(view.hidden.empty()) << "visible until 1.2 s";
  for (const auto& tip : window.tips()) EXPECT_TRUE(tip.visible);
  run(window, 0.02);
  EXPECT_EQ(view.hidden, (std::vector<std::size_t>{0, 1, 2}));
  for (const auto& tip : window.tips()) EXPECT_FALSE(tip.visible);
}

TEST(Tips, HiddenTipsAreReusedBeforeNewOnesAreMade) {
  RecordingView view;
  TipsWindow window(&view);
  window.ShowCommonNews("first");
  run(window, 0.6);
  window.ShowCommonNews("second");
  run(window, 0.6);  // the first one has ended
  // The first tip has had its 1.2 s and the second only 0.6 s, so index 0 is the one free to
  // reuse.
  EXPECT_EQ(window.showNews("third"), 0u);
  EXPECT_EQ(view.texts[0], "third");
  EXPECT_FLOAT_EQ(view.y_[0], 0.f) << "starts again at the origin";
  EXPECT_EQ(window.showNews("fourth"), 2u) << "the second is still floating";
  EXPECT_EQ(view.created.size(), 3u);
  EXPECT_EQ(window.tips()[1].lbNews, "second");
}

TEST(Tips, WorksWithoutAView) {
  // Without a view the tip's state must still advance inside the window itself.
  TipsWindow window;
  window.ShowCommonNews("x");
  run(window, 1.2);
  EXPECT_FALSE(window.tips()[0].visible);
}

}  // namespace
