/*
 * Tests the queue of full-screen host screens as plain logic: time passes only through tick(), and
 * results come back through the callbacks given when a screen is requested. One screen is shown at
 * a time and the others wait, while the banner is a separate flag.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "host/HostScreens.h"

using Kind = HostScreens::Kind;

TEST(HostScreens, VideoCountsDownAndEndsWatched) {
  HostScreens screens;
  std::optional<bool> watched;
  screens.showVideo(3.f, [&](bool w) { watched = w; });
  EXPECT_EQ(screens.shown(), Kind::Video);
  EXPECT_EQ(screens.secondsLeftShown(), 3);
  screens.tick(0.5f);
  // Remaining time is rounded up: 2.5 s left still reads 3, and 1.5 s left reads 2.
  EXPECT_EQ(screens.secondsLeftShown(), 3);
  screens.tick(1.0f);
  EXPECT_EQ(screens.secondsLeftShown(), 2);
  // Leaves about 0.1 s, so the next tick of 0.2 s runs past the end and finishes the video.
  screens.tick(1.4f);
  EXPECT_FALSE(watched.has_value());
  screens.tick(0.2f);
  EXPECT_EQ(watched, true);
  EXPECT_EQ(screens.shown(), Kind::None);
}

TEST(HostScreens, ClosingAVideoEarlyEndsItNotWatched) {
  HostScreens screens;
  std::optional<bool> watched;
  screens.showVideo(3.f, [&](bool w) { watched = w; });
  screens.tick(2.9f);
  screens.close();
  EXPECT_EQ(watched, false);
  // More time than the video had left: a closed video must not report again as watched.
  screens.tick(5.f);
  EXPECT_EQ(watched, false);
}

TEST(HostScreens, FullScreensWaitTheirTurnAndTheBannerStaysApart) {
  HostScreens screens;
  std::vector<bool> answers;
  screens.setBanner(true);
  screens.showInterstitial();
  screens.showVideo(1.f, [&](bool w) { answers.push_back(w); });
  screens.showWindowAd();
  EXPECT_EQ(screens.shown(), Kind::Interstitial);
  EXPECT_EQ(screens.waiting(), 2u);
  screens.tick(10.f);  // an ad does not end by itself, and the video behind it does not run
  EXPECT_EQ(screens.shown(), Kind::Interstitial);
  EXPECT_TRUE(answers.empty());
  screens.close();
  EXPECT_EQ(screens.shown(), Kind::Video);
  // Ends the video and brings up the next screen in the queue within the same tick.
  screens.tick(1.f);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(screens.shown(), Kind::WindowAd);
  screens.close();
  EXPECT_EQ(screens.shown(), Kind::None);
  EXPECT_TRUE(screens.banner());
  screens.close();  // nothing shown: nothing happens
  EXPECT_EQ(answers.size(), 1u);
}

TEST(HostScreens, NoticeSwitchReportsEachFlip) {
  HostScreens screens;
  std::vector<bool> changes;
  // The callback gets the new state at each flip, not once on closing.
  screens.showNoticeSettings(false, [&](bool on) { changes.push_back(on); });
  EXPECT_FALSE(screens.noticeEnabledShown());
  screens.toggleNotice();
  EXPECT_TRUE(screens.noticeEnabledShown());
  screens.toggleNotice();
  screens.close();
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  screens.toggleNotice();  // closed: no switch
  EXPECT_EQ(changes.size(), 2u);
}
