// The work screens through their real buttons: a finger taps, the clock moves, the app closes
// and starts again on the same data folder.
#include <gtest/gtest.h>

#include "core/FeatureWindows.h"
#include "core/NextCashOut.h"
#include "core/RecordJson.h"
#include "economy/Player.h"
#include "scenes/RecordStores.h"
#include "tests/support/TempDir.h"
#include "tests/work/WorkLaunch.h"
#include "ui/ScreenHooks.h"
#include "work/WalletLevelTip.h"
#include "work/WorkClock.h"

namespace {

// kJob0 ends in a slash because a child's name is appended straight to it; the other paths name a
// control themselves, so callers add "/RedPoint" or "/Text" with its own slash.
const std::string kWallet = "/CanvasSceneWorking/btSceneWorking";
const std::string kFree = "MainWindow/Panel/FreeMoney/Button";
const std::string kVideo = "MainWindow/Panel/VideoMoney/Button";
const std::string kJob0 = "WorkingWindow/Panel/List/WorkItem0/";
const std::string kTake = "getMoneyWindow/Panel/btnClose";

// A work record as the store keeps it, with some fields replaced.
std::function<void(engine::Prefs&)> storedWork(nlohmann::json fields) {
  // The fields are captured by value because the returned function runs later, when the caller's
  // temporary is gone. Starting from a default record keeps the unnamed fields valid. The
  // assignment adds a key that is not there, so a misspelt field name is not caught here.
  return [fields](engine::Prefs& prefs) {
    nlohmann::json j = WorkStore::format().json(WorkRecord{});
    for (auto& [k, v] : fields.items()) j[k] = v;
    prefs.setString("ktGame_VLK_WorkData", j.dump());
  };
}

// Reads the saved string and not the live store, so a check made through it shows that a change
// was written out, not only held in memory.
WorkRecord stored(WorkLaunch& w) {
  return WorkStore::format().read(RecordJson::parse(w.eng().prefs().getString("ktGame_VLK_WorkData")));
}

// Through the collect window (taking the plain amount once it may be taken) and the
// experience animation, to the window that follows.
void takePlainAmount(WorkLaunch& w) {
  // A failed ASSERT leaves only this helper, not the calling test, which goes on with its own
  // checks. GoogleTest also requires a function that uses ASSERT to return void.
  ASSERT_TRUE(w.shown("getMoneyWindow"));
  // The close button is hidden for the first 3 s, so a tap any sooner would find nothing to press;
  // the extra tenth is margin.
  w.seconds(3.1);
  w.tap(kTake);
  w.seconds(3.2);  // one second of bar, two of rest
}

// Past the level-up window, when a level was gained.
void backToMain(WorkLaunch& w) {
  // The window is tested for, not assumed, because free money grants 50 to 99 points a use:
  // whether a total crosses the levels at 100 or 250 points depends on the amounts drawn.
  if (w.shown("levelUPWindow")) w.tap("levelUPWindow/Panel/btnOk");
  ASSERT_TRUE(w.shown("MainWindow"));
}

}  // namespace

// Each launch lives in its own block, so it is destroyed before the next one opens the same
// folder; only what was saved passes between them. The folder is declared first and outlives them.
// The fourth launch checks what the collecting one left behind.
TEST(WorkScreens, AJobRunsWhileTheGameIsClosedAndIsCollectedOnce) {
  TempDir dir;
  {
    WorkLaunch w(dir.path(), {.now = "2025-03-01 12:00:00"});
    EXPECT_FALSE(WorkCanvasManager::isOpen(w.eng()));
    w.tap(kWallet);
    EXPECT_TRUE(WorkCanvasManager::isOpen(w.eng()));
    w.tap("MainWindow/Panel/btnWorking");
    EXPECT_EQ(w.text(kJob0 + "lbTips"), "Turno de 5 min");
    EXPECT_EQ(w.text(kJob0 + "lbWalletNum"), "+20");
    w.tap(kJob0 + "btnPlay");
    EXPECT_TRUE(w.shown(kJob0 + "btnDoing"));
    // The label drops the part second: the job is 300 s long, and a single frame leaves a little
    // under that, which already reads 04:59.
    EXPECT_EQ(w.text(kJob0 + "btnDoing/lbTimeNum"), "04:59") << "the tap's release took a frame";
    w.tap("WorkingWindow/Panel/List/WorkItem1/btnPlay");
    EXPECT_EQ(w.tips, std::vector<std::string>{"Only one type of work at a time"});
    w.tap(kJob0 + "btnDoing");
    EXPECT_EQ(w.tips.back(), "Working!");
    w.seconds(10);
    EXPECT_EQ(w.text(kJob0 + "btnDoing/lbTimeNum"), "04:49");
  }
  {
    WorkLaunch w(dir.path(), {.now = "2025-03-01 12:02:00"});  // closed for about 110 s
    w.tap(kWallet);
    w.tap("MainWindow/Panel/btnWorking");
    // The job started at 12:00:00 and this launch opens at 12:02:00, so 300 - 120 = 180 s are
    // left; the frames run since then bring it just under, which reads 02:59.
    EXPECT_EQ(w.text(kJob0 + "btnDoing/lbTimeNum"), "02:59");
  }
  {
    WorkLaunch w(dir.path(), {.now = "2025-03-01 12:30:00"});
    w.tap(kWallet);
    EXPECT_TRUE(w.shown("MainWindow/Panel/btnWorking/RedPoint"));
    w.tap("MainWindow/Panel/btnWorking");
    ASSERT_TRUE(w.shown(kJob0 + "btnGet")) << "the job ended while the game was closed";
    // Opening the jobs window is what moves an ended job from the one in progress to the finished
    // list, so this is checked after the tap on btnWorking.
    EXPECT_EQ(w.work().GetWorkingPassID(), std::vector<int>{0});
    w.tap(kJob0 + "btnGet");
    EXPECT_TRUE(w.sent("qianbao_dagong_finish", "0"));
    EXPECT_EQ(w.text("getMoneyWindow/Panel/lbBasic"), "+20");
    // A job's video offer does not scale with its pay: this one pays 20 and a job of 300 gets the
    // same 1500, while free money is offered twenty times its amount.
    EXPECT_EQ(w.text("getMoneyWindow/Panel/btnDouble/lbDouble"), "1500");
    // The job leaves the finished list as soon as btnGet is tapped, before any amount is chosen in
    // the collect window, so the button cannot pay for it a second time.
    EXPECT_TRUE(w.work().GetWorkingPassID().empty());
    EXPECT_EQ(w.work().GetMissionProgressList(2), 1);
    takePlainAmount(w);
    EXPECT_EQ(w.work().getExp(), 20);
    EXPECT_TRUE(w.shown("MainWindow"));
    EXPECT_EQ(w.text("MainWindow/Panel/lbWallet"), "carteira: 20/100");
    w.tap("MainWindow/Panel/btnWorking");
    EXPECT_TRUE(w.shown(kJob0 + "btnPlay")) << "collected: the job may run again";
  }
  WorkLaunch w(dir.path(), {.now = "2025-03-01 12:31:00"});
  EXPECT_EQ(stored(w).points, 20);
  EXPECT_TRUE(stored(w).finishedJobs.empty());
}

// The clock makes up for time it did not run, once, and never for a clock that went back.
TEST(WorkScreens, TheWorkClockCountsEachSecondAwayOnce) {
  struct Case {
    const char* what;
    std::string second;  // the next launch's clock
    std::function<void(WorkLaunch&)> during;  // what the first launch does after starting the job
    float left;          // seconds of the 300 s job left when the next launch has started
  };
  // Each row starts a 300 s job at 12:00:00. Two minutes closed leave 300 - 120 = 180; an hour
  // closed stops at 0 and does not go down to -3300. In the pause row the second launch opens
  // about where the first left off, so the 60 s already made up must not be taken again.
  const Case cases[] = {
      {"closed for two minutes", "2025-03-01 12:02:00", {}, 180},
      {"the clock set back an hour", "2025-03-01 11:00:00", {}, 300},
      {"closed longer than the job", "2025-03-01 13:00:00", {}, 0},
      {"paused for a minute, then closed", "2025-03-01 12:01:00",
       [](WorkLaunch& w) {
         w.eng().appEvents().send(engine::AppEvent::Pause);
         w.run(1);
         w.eng().clock().advance(std::chrono::seconds(60));  // no frames while in the background
         w.eng().appEvents().send(engine::AppEvent::Resume);
         w.run(1);
         EXPECT_NEAR(w.work().workWaitTime, 240.f, 0.1f) << "the pause was made up on return";
       },
       240},
      {"the next level scene in the same run", "",
       [](WorkLaunch& w) {
         // Thirty seconds in the new scene leave 300 - 30 = 270. Time counted again by the scene
         // change would show as a lower figure.
         w.eng().loadScene("game");
         w.seconds(30);
         EXPECT_NEAR(w.work().workWaitTime, 270.f, 0.1f) << "the scene change counted once";
       },
       270},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    {
      WorkLaunch w(dir.path(), {.now = "2025-03-01 12:00:00"});
      ASSERT_TRUE(w.work().PlayWork(0));
      // Rows without a step hold an empty std::function, and calling one throws.
      if (c.during) c.during(w);
      // A row with no second clock has made its check inside its own step, so it ends here without
      // another launch.
      if (c.second.empty()) continue;
    }
    WorkLaunch w(dir.path(), {.now = c.second});
    // The half second of tolerance leaves room for the frames the launches run themselves, which
    // also count down the job.
    EXPECT_NEAR(w.work().workWaitTime, c.left, 0.5f);
    EXPECT_EQ(w.work().GetWorkingID(), 0) << "the job stays the job in progress until the jobs window sees it end";
  }
}

// A stored time that is no date, or one outside what the clock holds (it would wrap to another
// century), is unknown.
TEST(WorkScreens, AStoredClockThatIsNoDateMakesUpNothing) {
  // Taken as a real moment, 1600 would make up centuries and end the 300 s job at once, so the
  // untouched wait below shows that the stamp was refused.
  for (const char* stamp : {"yesterday", "2300-01-01 00:00:00", "1600-01-01 00:00:00"}) {
    SCOPED_TRACE(stamp);
    TempDir dir;
    // storedWork returns a function, called here at once on the same prefs, so that the running
    // job and the bad stamp are both in place for this launch.
    WorkLaunch w(dir.path(), {.store = [stamp](engine::Prefs& p) {
                                storedWork({{"WorkingID", 0}, {"WorkingTime", 300}})(p);
                                p.setString("ktGame_VLK_WorkClock", stamp);
                              }});
    // Exactly one frame of 1/60 s has been counted. The tolerance of 0.01 is smaller than a frame
    // (about 0.017), so no frame at all, or two, would fail.
    EXPECT_NEAR(w.work().workWaitTime, 300.f - 1.f / 60, 0.01f);
    EXPECT_EQ(WorkClock::of(w.eng()).lastCatchUp(), 0);
    EXPECT_TRUE(engine::Clock::parseDateTime(w.eng().prefs().getString("ktGame_VLK_WorkClock")))
        << "the clock writes a good stamp again";
  }
}

TEST(WorkScreens, FreeMoneyWaitsLongerAfterEachUseAndEndsForTheDay) {
  TempDir dir;
  WorkLaunch w(dir.path());
  w.tap(kWallet);
  EXPECT_TRUE(w.sent("qianbao_click"));
  EXPECT_TRUE(w.shown(kFree + "/RedPoint"));
  EXPECT_EQ(w.text("MainWindow/Panel/FreeMoney/Times"), "Restam 3 vezes hoje");
  for (int use = 1; use <= 3; ++use) {
    SCOPED_TRACE(use);
    w.tap(kFree);
    ASSERT_TRUE(w.shown("getMoneyWindow"));
    EXPECT_FALSE(w.shown("MainWindow"));
    // The amount is drawn for each use, so the test reads it and checks its range, then uses it to
    // work out the labels and the total below.
    const int points = w.work().willAddExp;
    EXPECT_GE(points, 50);
    EXPECT_LE(points, 99);
    EXPECT_EQ(w.text("getMoneyWindow/Panel/lbBasic"), "+" + std::to_string(points));
    EXPECT_EQ(w.text("getMoneyWindow/Panel/btnDouble/lbDouble"), std::to_string(points * 20));
    // The next wait is saved when the collect window opens, before the amount is taken. It grows
    // with the use: 1 × 120, 2 × 120, 3 × 120 seconds.
    EXPECT_EQ(stored(w).freeMoneyWait, use * 120.f) << "2, 4 and 6 minutes";
    const int before = w.work().getExp();
    takePlainAmount(w);
    EXPECT_EQ(w.work().getExp(), before + points);
    backToMain(w);
    const int left = 3 - use;
    EXPECT_EQ(w.text("MainWindow/Panel/FreeMoney/Times"), left == 1 ? "Resta 1 vez hoje" : "Restam " + std::to_string(left) + " vezes hoje");
    EXPECT_FALSE(w.shown(kFree + "/RedPoint"));
    // Told with 30 s left (the tap's two frames included), then the next use may come.
    EXPECT_TRUE(w.shown("MainWindow/Panel/FreeMoney/lbFreeWait"));
    // The wait is read live, so whatever part of it has already run is allowed for. This stops at
    // about 30.2 s; the tap's two frames take some 0.03 s more, and what is left still reads
    // 00:30.
    w.seconds(w.work().AddWaitTime - 30.2);
    w.tips.clear();
    w.tap(kFree);
    EXPECT_EQ(w.tips, std::vector<std::string>{"Você pode sacar de novo depois de 00:30"});
    EXPECT_EQ(w.text("MainWindow/Panel/FreeMoney/lbFreeWait"), "Próxima grátis: 00:30");
    w.seconds(31);
    EXPECT_FALSE(w.shown("MainWindow/Panel/FreeMoney/lbFreeWait"));
  }
  EXPECT_FALSE(w.shown(kFree + "/RedPoint")) << "no uses left";
  w.tips.clear();
  w.tap(kFree);
  EXPECT_EQ(w.tips, std::vector<std::string>{"You can't cash out more times today, please come back tomorrow"});
  EXPECT_TRUE(w.shown("MainWindow"));
  int successes = 0;
  // Adding the comparison counts the matching events. Four taps were refused above, one in each
  // wait and one after the last use, so a total of 3 shows that refusals report no success.
  for (const auto& e : w.events()) successes += e.first == "qianbao_get_free_success";
  EXPECT_EQ(successes, 3);
}

TEST(WorkScreens, VideoMoneyPaysUpToTheDailyLimit) {
  TempDir dir;
  // One use left in the stored record reaches the daily limit with a single video; a new record
  // starts with 10.
  WorkLaunch w(dir.path(), {.store = storedWork({{"VideoAddTime", 1}})});
  w.tap(kWallet);
  EXPECT_EQ(w.text("MainWindow/Panel/VideoMoney/Times"), "Resta 1 vez hoje");
  w.tap(kVideo);
  EXPECT_TRUE(w.sent("video_all_click", "qianbao_shipinquqian"));
  EXPECT_TRUE(w.sent("video_all_click_cn", "钱包视频取钱"));
  EXPECT_TRUE(w.sent("qianbao_get_shipin_success"));
  EXPECT_FALSE(w.shown("getMoneyWindow")) << "video money skips the collect window";
  EXPECT_TRUE(w.shown("levelUPAni"));
  // The points are there while the animation is only starting; the bar shows a grant that has
  // already been made.
  EXPECT_EQ(w.work().getExp(), 1500);
  EXPECT_EQ(w.work().getVideoTime(), 0);
  EXPECT_EQ(w.work().GetMissionProgressList(1), 1);
  w.seconds(3.2);
  backToMain(w);
  EXPECT_EQ(w.text("MainWindow/Panel/VideoMoney/Times"), "Restam 0 vezes hoje");
  // The count is taken before the refused tap so that the check after it proves no further video
  // was asked for.
  const int asked = w.host->count("showVideoAd");
  w.sounds.clear();
  w.tap(kVideo);
  EXPECT_EQ(w.tips.back(), "You can't cash out more times today");
  EXPECT_EQ(w.host->count("showVideoAd"), asked);
  EXPECT_TRUE(w.sounds.empty()) << "no click when the use check refuses";
  EXPECT_EQ(stored(w).videoMoneyLeft, 0);
}

TEST(WorkScreens, AFailedVideoChangesNothing) {
  TempDir dir;
  // With videosPay off the host does not grant the reward. A use is therefore counted on success
  // only: the 10 video uses are still there after the tap.
  WorkLaunch w(dir.path(), {.videosPay = false});
  w.tap(kWallet);
  w.tap(kVideo);
  EXPECT_EQ(w.work().getVideoTime(), 10);
  EXPECT_EQ(w.work().getExp(), 0);
  EXPECT_TRUE(w.shown("MainWindow"));
  w.tap(kFree);
  w.tap("getMoneyWindow/Panel/btnDouble");
  EXPECT_TRUE(w.shown("getMoneyWindow")) << "the plain amount is still on offer";
  takePlainAmount(w);
  EXPECT_EQ(w.work().getExp(), stored(w).points);
  // A plain free amount is at most 99, while the video offer is at least 50 × 20 = 1000, so a
  // total under 100 shows that the failed video paid nothing.
  EXPECT_LT(w.work().getExp(), 100);
}

// The collect window: its offer by source, the close button's delay, and one grant only.
TEST(WorkScreens, TheCollectWindowOffersAVideoForMoreAndPaysOnce) {
  struct Case {
    const char* what;
    int moneyType, points, offer;
  };
  // The offer depends on the source: free money gives 70 × 20 = 1400, a job 1500 whatever it pays,
  // and video money 0, since its points already came from a video.
  for (const Case& c : {Case{"free money", 1, 70, 1400}, Case{"a job of 300", 2, 300, 1500}, Case{"video money", 0, 40, 0}}) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    WorkLaunch w(dir.path());
    // The source and the amount must be set before the window is shown, because its labels are
    // worked out from them.
    w.work().MoneyType = c.moneyType;
    w.work().willAddExp = c.points;
    w.mgr().show(w.mgr().getMoneyWindow);
    w.run(1);
    EXPECT_EQ(w.text("getMoneyWindow/Panel/lbBasic"), "+" + std::to_string(c.points));
    EXPECT_EQ(w.text("getMoneyWindow/Panel/btnDouble/lbDouble"), std::to_string(c.offer));
    EXPECT_FALSE(w.shown(kTake));
    w.seconds(2.9);
    EXPECT_FALSE(w.shown(kTake));
    w.seconds(0.2);
    EXPECT_TRUE(w.shown(kTake)) << "the close button comes after 3 s";
    w.tap("getMoneyWindow/Panel/btnDouble");
    EXPECT_TRUE(w.sent("qianbao_video_fanbei_click"));
    EXPECT_TRUE(w.sent("video_all_click", "qianbao_fanbei"));
    EXPECT_TRUE(w.sent("qianbao_video_fanbei_success"));
    // The offer replaces the plain amount and is not added to it: 1400 here for free money, not
    // 1470.
    EXPECT_EQ(w.work().getExp(), c.offer);
    EXPECT_FALSE(w.shown("getMoneyWindow"));
  }

  TempDir dir;
  WorkLaunch w(dir.path());
  w.host->on("showVideoAd", [](ScriptedHost&, const std::string&) {});  // the answer comes later
  w.work().MoneyType = 1;
  w.work().willAddExp = 60;
  w.mgr().show(w.mgr().getMoneyWindow);
  w.seconds(3.1);
  w.tap("getMoneyWindow/Panel/btnDouble");
  // Two taps on the close button in one frame: the first hides the window, the second lands
  // nowhere; then the video's late answer must not pay the offer as well.
  const engine::UiReach close = engine::uiReach(w.eng(), *w.object(kTake));
  ASSERT_TRUE(close.reached());
  for (int i = 0; i < 2; ++i) {
    // The events go straight into the input queue because w.tap runs frames of its own, which
    // would put the two taps in different frames.
    w.eng().input().push({engine::PointerEvent::Type::Press, close.point});
    w.eng().input().push({engine::PointerEvent::Type::Release, close.point});
  }
  w.run(4);
  w.host->reply("videoCallBack", "0");
  w.seconds(3.2);
  // A second close would make this 120, and the late video would add 60 × 20 = 1200.
  EXPECT_EQ(w.work().getExp(), 60);
  EXPECT_FALSE(w.sent("qianbao_video_fanbei_success"));
}

TEST(WorkScreens, ATaskDoneTodayIsCollectedOnceAndTheNextDayStartsAfresh) {
  TempDir dir;
  const std::string task3 = "missonWindow/Panel/List/MissonItem3/";
  {
    WorkLaunch w(dir.path(), {.now = "2025-03-01 12:00:00"});
    w.tap(kWallet);
    EXPECT_FALSE(w.shown("MainWindow/Panel/btnMisson/RedPoint"));
    w.tap("MainWindow/Panel/btnMisson");
    EXPECT_TRUE(w.sent("qianbao_renwu_click"));
    EXPECT_EQ(w.text(task3 + "LbTips"), "Vença 5 níveis");
    EXPECT_EQ(w.text(task3 + "lbWalletNum"), "+80");
    EXPECT_EQ(w.text(task3 + "btnDoing/lbDoingText"), "0/5");
    EXPECT_TRUE(w.shown("missonWindow/Panel/List/MissonItem4")) << "every task row shows, more than the jobs' three";
    w.tap("missonWindow/Panel/btnBack");
    w.work().AddMissionProgress(3, 5);  // five levels won meanwhile
    // The red point is refreshed by a frame, not by the call that adds the progress.
    w.run(1);
    EXPECT_TRUE(w.shown("MainWindow/Panel/btnMisson/RedPoint"));
    w.tap("MainWindow/Panel/btnMisson");
    ASSERT_TRUE(w.shown(task3 + "btnGet"));
    w.tap(task3 + "btnGet");
    EXPECT_TRUE(w.sent("qianbao_renwu_finish", "3"));
    EXPECT_EQ(w.text("getMoneyWindow/Panel/lbBasic"), "+80");
    EXPECT_EQ(w.text("getMoneyWindow/Panel/btnDouble/lbDouble"), "1500");
    takePlainAmount(w);
    EXPECT_EQ(w.work().getExp(), 80);
    EXPECT_TRUE(w.work().getMissionPassID(3));
    backToMain(w);
    EXPECT_FALSE(w.shown("MainWindow/Panel/btnMisson/RedPoint"));
    w.tap("MainWindow/Panel/btnMisson");
    EXPECT_TRUE(w.shown(task3 + "btnPass")) << "collected today";
    EXPECT_FALSE(w.shown(task3 + "btnGet"));
    // Task 0 counts play time while the canvas runs; its row counts up.
    EXPECT_EQ(w.text("missonWindow/Panel/List/MissonItem0/btnDoing/lbDoingText").substr(0, 3), "00:");
  }
  // The next day: the loading scene's day check sees it, and the work canvas resets the day.
  WorkLaunch w(dir.path(), {.now = "2025-03-02 09:00:00", .beforeScene = [](engine::Engine& e) {
                              // Uses up a free turn and raises the online time before the day
                              // check. Without this the free uses would already stand at 3, and
                              // the check on them below would pass even if nothing had been reset.
                              WorkStore::of(e).useFreeTime();
                              WorkStore::of(e).OnlineTime = 500;
                              rollOverRecordStores(e);
                            }});
  EXPECT_FALSE(w.work().getMissionPassID(3));
  EXPECT_EQ(w.work().GetMissionProgressList(3), 0);
  EXPECT_EQ(w.work().getFreeTime(), 3);
  EXPECT_EQ(w.work().getVideoTime(), 10);
  EXPECT_LT(w.work().OnlineTime, 1.f);
  EXPECT_EQ(w.work().getExp(), 80) << "points and level stay";
  // The same run's next level scene resets nothing more.
  ASSERT_TRUE(w.work().useFreeTime());
  w.eng().loadScene("game");
  w.run(2);
  EXPECT_EQ(w.work().getFreeTime(), 2);
}

TEST(WorkScreens, TheTaskButtonsLeadWhereEachTaskIsDone) {
  struct Case {
    int task;
    std::vector<std::string> shownAfter;  // work windows shown after the tap
  };
  const Case cases[] = {{1, {"MainWindow"}}, {2, {"MainWindow", "WorkingWindow"}}, {3, {}}, {4, {"MainWindow"}}, {0, {"MainWindow", "missonWindow"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.task);
    TempDir dir;
    WorkLaunch w(dir.path());
    int bonusWindows = 0;
    // The bonus window is not one of the work windows listed below, so its opening is counted
    // through the hook that would show it.
    FeatureWindows::of(w.eng()).timedBonus = [&] { ++bonusWindows; };
    w.tap(kWallet);
    w.tap("MainWindow/Panel/btnMisson");
    w.sounds.clear();
    w.tap("missonWindow/Panel/List/MissonItem" + std::to_string(c.task) + "/btnDoing");
    std::vector<std::string> shown;
    // The windows are looked at in this fixed order, so the expected lists in the cases must
    // follow it too.
    for (const char* window : {"MainWindow", "WorkingWindow", "missonWindow", "getMoneyWindow"})
      if (w.shown(window)) shown.push_back(window);
    EXPECT_EQ(shown, c.shownAfter);
    EXPECT_EQ(bonusWindows, c.task == 4 ? 1 : 0);
    EXPECT_TRUE(w.sounds.empty()) << "the go-to button plays no sound";
  }
}

// The level-up window after a grant: the level left and reached, and which cash-out the new
// level unlocks or how far the next one is (levels of 100, 250, 450 … points; $0.3 at level 2).
TEST(WorkScreens, ALevelUpNamesTheCashOutItUnlocks) {
  struct Case {
    const char* what;
    int exp, level, grant;
    std::string oldLevel, newLevel;  // empty: no level-up window
    std::string nowCash, levelsToGo, nextCash;
  };
  // Levels are reached by total points: 120 + 200 = 320 passes 250 and gives level 2; 300 + 200 =
  // 500 passes 450 and gives level 3, two short of level 5 and its $1. A grant of 300 from nothing
  // crosses two levels, and the window then names LV.1 as the old one: the level just below the
  // new one, not the starting one.
  const Case cases[] = {
      {"to level 1", 0, 0, 150, "LV.0", "LV.1", "", "1", "$0.30"},
      {"to level 2, which unlocks $0.3", 120, 1, 200, "LV.1", "LV.2", "$0.30", "", ""},
      {"two levels in one grant", 0, 0, 300, "LV.1", "LV.2", "$0.30", "", ""},
      {"to level 3, two levels before $1", 300, 2, 200, "LV.2", "LV.3", "", "2", "$1.00"},
      {"no level crossed", 0, 0, 40, "", "", "", "", ""},
      {"at the top of the table", 26000, 19, 100, "", "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    WorkLaunch w(dir.path(), {.store = storedWork({{"Exp", c.exp}, {"Level", c.level}})});
    w.work().willAddExp = c.grant;
    w.work().MoneyType = 2;
    w.mgr().show(w.mgr().levelUPAni);
    EXPECT_EQ(w.work().getExp(), c.exp + c.grant) << "granted at once";
    std::vector<std::string> levelsShown;
    // Seventy frames at 60 a second are about 1.2 s, enough for the one-second bar. The label is
    // read after each frame and kept only when it changes, so a level passed on the way is not
    // missed.
    for (int frame = 0; frame < 70; ++frame) {
      w.run(1);
      const std::string shownLevel = w.text("levelUPAni/Front/lbLevel");
      if (levelsShown.empty() || levelsShown.back() != shownLevel) levelsShown.push_back(shownLevel);
    }
    // The name is made a std::string because comparing two const char* would compare addresses,
    // not text.
    if (std::string(c.what) == "two levels in one grant") {
      EXPECT_EQ(levelsShown, (std::vector<std::string>{"LV.0", "LV.1", "LV.2"})) << "the bar steps through both";
    }
    w.seconds(2.1);
    EXPECT_FALSE(w.shown("levelUPAni"));
    if (c.newLevel.empty()) {
      EXPECT_TRUE(w.shown("MainWindow"));
      EXPECT_FALSE(w.shown("levelUPWindow"));
      continue;
    }
    ASSERT_TRUE(w.shown("levelUPWindow"));
    // substr(3) drops "LV.", as the event carries the bare number: "LV.2" is sent as "2".
    EXPECT_TRUE(w.sent("qianbao_level", c.newLevel.substr(3)));
    EXPECT_EQ(w.text("levelUPWindow/Panel/lbOldLevel"), c.oldLevel);
    EXPECT_EQ(w.text("levelUPWindow/Panel/lbNewLevel"), c.newLevel);
    // A level-up shows one panel or the other: the cash-out just unlocked, or the next one and its
    // distance. An empty text in the case means that its panel must be hidden.
    EXPECT_EQ(w.shown("levelUPWindow/Panel/nowLevelPanel"), !c.nowCash.empty());
    EXPECT_EQ(w.shown("levelUPWindow/Panel/nextLevelPanel"), !c.nextCash.empty());
    if (!c.nowCash.empty()) {
      EXPECT_EQ(w.text("levelUPWindow/Panel/nowLevelPanel/lbNowCash"), c.nowCash);
    }
    if (!c.nextCash.empty()) {
      EXPECT_EQ(w.text("levelUPWindow/Panel/nextLevelPanel/lbNextLevelNum"), c.levelsToGo);
      EXPECT_EQ(w.text("levelUPWindow/Panel/nextLevelPanel/lbNextCash"), c.nextCash);
    }
    w.tap("levelUPWindow/Panel/btnOk");
    EXPECT_TRUE(w.shown("MainWindow"));
    EXPECT_FALSE(w.shown("levelUPWindow"));
  }
}

// The tier tip the wallet window carries on a wallet-level tier: it reads the work level, so a
// level-up that unlocks the tier takes the tip away.
TEST(WorkScreens, AWalletTierTipFollowsTheWorkLevel) {
  TempDir dir;
  WorkLaunch w(dir.path(), {.store = storedWork({{"Exp", 120}, {"Level", 1}})});
  Player::of(w.eng()).addNewPlayerGuide();
  Player::of(w.eng()).addNewPlayerGuide();  // past the first guidance steps
  const auto required = WorkTables::of(w.eng()).levelUnlocking(0.3f);
  ASSERT_EQ(required, 2) << "the $0.3 tier needs the level whose reaching unlocks $0.3";

  engine::GameObject& tier = w.eng().activeScene().createObject("isChoose");
  auto& tip = tier.addComponent<WalletLevelTip>();
  engine::GameObject& box = w.eng().activeScene().createObject("TipsBoxs", &tier.transform());
  tip.parts = {&box, &box.addComponent<engine::Text>()};
  tip.level = *required;
  tip.updateDate();
  EXPECT_TRUE(box.activeSelf());
  EXPECT_EQ(tip.parts.lbLevel->text, "Carteira nív. 2 (agora 1)");

  // 120 + 200 = 320 points pass the 250 of level 2, which equals the level the tip asks for, so
  // reaching the level is enough and it need not be exceeded.
  w.work().addExp(200);  // level 2
  tip.updateDate();
  EXPECT_FALSE(box.activeSelf());

  // Level 5 is above the present 2, so the tip would show by level alone. Turning the work system
  // off and on again therefore proves that the flag is what hides it.
  tip.level = 5;
  w.work().isOpen = false;
  tip.updateDate();
  EXPECT_FALSE(box.activeSelf()) << "no tips while the work system is off";
  w.work().isOpen = true;
  tip.updateDate();
  EXPECT_TRUE(box.activeSelf());

  int walletHidden = 0;
  FeatureWindows::of(w.eng()).hideWallet = [&] { ++walletHidden; };
  tip.GotoWk_MainWindow();
  EXPECT_EQ(walletHidden, 1);
  EXPECT_TRUE(w.shown("MainWindow"));

  TempDir fresh;
  // A new player is at level 0, below the 2 asked for, so only the guidance can be keeping this
  // tip hidden. The separate folder keeps the first launch's progress out.
  WorkLaunch newcomer(fresh.path());
  engine::GameObject& early = newcomer.eng().activeScene().createObject("isChoose");
  auto& earlyTip = early.addComponent<WalletLevelTip>();
  earlyTip.parts.TipsBoxs = &newcomer.eng().activeScene().createObject("TipsBoxs", &early.transform());
  earlyTip.level = 2;
  earlyTip.updateDate();
  EXPECT_FALSE(earlyTip.parts.TipsBoxs->activeSelf()) << "hidden during the first guidance steps";
}

TEST(WorkScreens, TheWalletButtonNamesTheWalletsNextCashOutAndWhatItWaitsOn) {
  TempDir dir;
  WorkLaunch w(dir.path());
  EXPECT_EQ(w.text(kWallet + "/Text"), "Sacar") << "no wallet: no amount";
  NextCashOut next{0, 0.3f, "Faltam 2 dias de entrada"};
  // The hook captures next by reference, so assigning a new value below changes what the button is
  // told; one frame later its text follows.
  NextCashOut::source(w.eng()).pick = [&next]() -> std::optional<NextCashOut> { return next; };
  w.run(1);
  EXPECT_EQ(w.text(kWallet + "/Text"), "$0.30: Faltam 2 dias de entrada");
  next = {6, 2.f, "Saldo de $2.00 necessário", true};
  w.run(1);
  EXPECT_EQ(w.text(kWallet + "/Text"), "sacar $2.00") << "the amount is the condition";
  next = {1, 0.5f, ""};
  w.run(1);
  EXPECT_EQ(w.text(kWallet + "/Text"), "sacar $0.50");
  // next is declared after w and so is destroyed before it; the hook is cleared so that nothing
  // can call it with a reference to a dead variable while the launch shuts down.
  NextCashOut::source(w.eng()).pick = nullptr;
}

// Which work buttons click: the wallet button, a task's go-to button and video money refused
// by its use check play nothing; the rest play the common click.
TEST(WorkScreens, TheWorkButtonsPlayTheClickWhereTheyShould) {
  struct Case {
    std::string button;
    std::vector<std::string> before;  // taps that lead to the button
    bool clicks;
  };
  const Case cases[] = {
      {kWallet, {}, false},
      {kFree, {kWallet}, true},
      {kVideo, {kWallet}, true},
      {"MainWindow/Panel/btnWorking", {kWallet}, true},
      {"MainWindow/Panel/btnMisson", {kWallet}, true},
      {"MainWindow/Panel/btnTixian", {kWallet}, true},
      {"MainWindow/Panel/btnClose", {kWallet}, true},
      {kJob0 + "btnPlay", {kWallet, "MainWindow/Panel/btnWorking"}, true},
      {"WorkingWindow/Panel/btnBack", {kWallet, "MainWindow/Panel/btnWorking"}, true},
      {"missonWindow/Panel/btnBack", {kWallet, "MainWindow/Panel/btnMisson"}, true},
      {"missonWindow/Panel/List/MissonItem1/btnDoing", {kWallet, "MainWindow/Panel/btnMisson"}, false},
      {"getMoneyWindow/Panel/btnDouble", {kWallet, kFree}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    TempDir dir;
    // Videos do not pay here, so tapping a video button brings no grant and no animation after it,
    // and the check is about the tap alone.
    WorkLaunch w(dir.path(), {.videosPay = false});
    for (const auto& b : c.before) w.tap(b);
    // The taps that lead to the button may click as well, so their sounds are dropped first; the
    // comparison below then demands exactly one click or none.
    w.sounds.clear();
    w.tap(c.button);
    EXPECT_EQ(w.sounds, c.clicks ? std::vector<std::string>{"click"} : std::vector<std::string>{});
  }
}

TEST(WorkScreens, AStoredJobTheTableHasNoRowForIsDropped) {
  TempDir dir;
  // Job 9 is in progress and job 7 finished, neither known to the table, while job 0 is. Loading
  // must filter the finished list entry by entry and not throw it away whole, or the reward for
  // job 0 would be lost.
  WorkLaunch w(dir.path(), {.store = storedWork({{"WorkingID", 9}, {"WorkingTime", 100}, {"WorkingPassID", {0, 7}}})});
  EXPECT_EQ(w.work().GetWorkingID(), -1) << "an unknown job would block every other job for ever";
  EXPECT_EQ(w.work().GetWorkingPassID(), std::vector<int>{0});
  // The dropped job is also gone from the saved record, so the next start does not meet it again.
  EXPECT_EQ(stored(w).jobId, -1);
  w.tap(kWallet);
  w.tap("MainWindow/Panel/btnWorking");
  EXPECT_TRUE(w.shown(kJob0 + "btnGet"));
  // Job 1 can be started, which shows that the unknown job no longer counts as the one in
  // progress.
  EXPECT_TRUE(w.shown("WorkingWindow/Panel/List/WorkItem1/btnPlay"));
}
