/*
 * Runs the built game as a separate process and judges it from outside, by exit status, printed
 * output and the files it leaves. Each test works in temporary folders; a data folder is used
 * again within a test where a later run or a prefs command must see what an earlier one stored.
 * Scripts give input by frame number, and dumps, screenshots and recordings are read back once the
 * process has ended.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/app/RunPellaro.h"
#include "tests/support/TempDir.h"

TEST(App, HeadlessStartRunsInsideTheHostAndWritesTheStores) {
  TempDir data;
  TempDir config;
  // The server address is on this machine and the connect timeout is one second, so the run
  // neither needs an outside network nor waits long for one.
  std::ofstream(config.path() / "config.json") << R"({"net_url": "http://127.0.0.1:9/api/game/", "connect_timeout_s": 1})";
  Outcome r = pellaro("--headless --frames 120 --host-video success " + dirArg(data) + " --config '" +
                  (config.path() / "config.json").string() + "'");
  ASSERT_EQ(r.status, 0);

  std::ifstream log(data.path() / "host.jsonl");
  ASSERT_TRUE(log) << "the desktop host logs every call";
  bool platformAsked = false, loadingSent = false;
  std::string line;
  while (std::getline(log, line)) {
    auto j = nlohmann::json::parse(line);  // one JSON object a line
    if (j.value("method", "") == "initPlatformSDK") platformAsked = true;
    // The event name is searched for inside arg, so other text around it does not matter.
    if (j.value("method", "") == "statisticalYMEvents" && j.value("arg", "").find("loading_start") != std::string::npos)
      loadingSent = true;
  }
  EXPECT_TRUE(platformAsked);
  EXPECT_TRUE(loadingSent);

  // A second process reads the same folder after the game has ended, which shows that the record
  // reached the disk and was not just held in memory.
  Outcome dump = pellaro("prefs dump " + dirArg(data));
  ASSERT_EQ(dump.status, 0);
  auto prefs = nlohmann::json::parse(dump.out);
  EXPECT_TRUE(prefs.contains("ktGame_VELKO_UserData")) << "the first start writes the user record";
}

// An operator stops a long headless run: it ends as its last frame would, with the autoplay
// summary, and a clean status.
TEST(App, AHeadlessRunStopsCleanlyOnSigterm) {
  TempDir data;
  // timeout sends TERM after 4 seconds, and KILL 10 seconds later if the game is still there. With
  // --preserve-status the game's own exit status comes through; otherwise timeout would report
  // 124. The frame count is far too high to be reached first, and stderr is dropped so that it
  // cannot mix with the summary.
  const std::string cmd = "timeout --preserve-status -s TERM -k 10 4 " + std::string(PELLARO_BIN_DIR) +
                          "/pellaro --headless --autoplay --frames 100000000 " + dirArg(data) + " 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[4096];
  // The pipe is read to its end before pclose, since a game blocked on a full pipe would never
  // exit.
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  const int st = pclose(p);
  ASSERT_TRUE(WIFEXITED(st));
  // A game that died of TERM would show here as 143, which is 128 + 15.
  EXPECT_EQ(WEXITSTATUS(st), 0) << "not killed by the signal";
  // The search finds "frames" and goes back to the nearest opening brace, so lines printed before
  // the summary are skipped. Parsing with exceptions off turns bad text into a discarded value,
  // and the next assertion can then print the whole output.
  const auto summary = nlohmann::json::parse(out.substr(out.rfind('{', out.find("\"frames\""))), nullptr, false);
  ASSERT_FALSE(summary.is_discarded()) << out;
  EXPECT_GT(summary.value("frames", 0), 0);
  // Fewer frames than asked for show that the signal ended the run, not the frame limit.
  EXPECT_LT(summary.value("frames", 0), 100000000);
}

TEST(App, RefusesBadCommandLinesAndSettings) {
  TempDir data;
  EXPECT_NE(pellaro("--headless " + dirArg(data)).status, 0) << "headless needs a frame count";
  EXPECT_NE(pellaro("--host-video maybe --headless --frames 1 " + dirArg(data)).status, 0);
  TempDir config;
  // The file exists but is not JSON, while the last case names a file that does not exist; both
  // must end with status 2.
  std::ofstream(config.path() / "config.json") << "{ not json";
  EXPECT_EQ(pellaro("--headless --frames 1 " + dirArg(data) + " --config '" + (config.path() / "config.json").string() + "'").status, 2);
  EXPECT_EQ(pellaro("--headless --frames 1 " + dirArg(data) + " --config /nonexistent/pellaro.json").status, 2)
      << "a settings file named on the command line must exist";
}

// Each case pairs a command line with the status and a piece of the message it must give. In this
// table a bad option value ends with 105, and a bad script, or one without a length, with 2.
TEST(App, BadNumbersDatesAndScriptsAreToldPlainly) {
  TempDir dir;
  // The faulty tap is the third line with the comment line counted, hence the ":3:" expected
  // below.
  std::ofstream(dir.path() / "bad.txt") << "# shots\n10 tap 100 200\n20 tap 100\n";
  // A script with no end line: it is refused as a headless run without --frames, and also as a
  // recording to replay.
  std::ofstream(dir.path() / "open.txt") << "10 tap 100 200\n";
  // The blank at the end separates the folder option from the arguments each case appends.
  const std::string data = dirArg(dir) + " ";
  struct Case {
    std::string args;
    int status;
    std::string says;
  } cases[] = {
      {"--headless --frames abc", 105, "\"abc\" is not a whole number from 1 to 9223372036854775807"},
      {"--headless --frames 0", 105, "\"0\" is not a whole number from 1"},
      {"--seed -1 --headless --frames 1", 105, "\"-1\" is not a whole number from 0 to 18446744073709551615"},
      {"--seed 18446744073709551616 --headless --frames 1", 105, "is not a whole number from 0 to"},
      {"--now '2025-13-01 00:00:00' --headless --frames 1", 105, "is not a local date-time"},
      // Nanoseconds from 1970 end in 1677 and 2262: a start near either end would wrap.
      {"--now '2262-04-11 23:47:00' --headless --frames 1", 105, "is outside what the clock holds, 1678-"},
      {"--now '1600-01-01 00:00:00' --headless --frames 1", 105, "is outside what the clock holds, 1678-"},
      {"--headless --input " + quoted(dir.path() / "bad.txt"), 2, (dir.path() / "bad.txt").string() + ":3: tap needs X Y"},
      {"--headless --input " + quoted(dir.path()), 2, "is a folder, not a script"},
      {"--headless --input " + quoted(dir.path() / "open.txt"), 2, "--headless needs --frames N"},
      {"replay " + quoted(dir.path() / "open.txt"), 2, "not a whole recording (no end line)"},
      {"--version", 0, "0.1.0"},
  };
  for (const auto& c : cases) {
    Outcome r = pellaro(data + c.args, true);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
  }
  // The cases share one folder, so a single look after the loop covers them together, --version
  // included.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.sqlite")) << "a refused run starts nothing";
}

// A scripted headless run with its clock set, recorded and replayed: the same picture, the
// same store and the scene as the player saw it.
TEST(App, ARecordedRunReplaysToTheSameStoreAndPicture) {
  TempDir dir, first, second;
  const auto script = dir.path() / "shots.txt";
  // The end line sets the length of the run, so no --frames is passed. The dump at frame 40 is
  // written while the run goes on.
  std::ofstream(script) << "40 tap 200 300\n40 dump " << (dir.path() / "mid.json").string() << "\n130 tap 520 300\n"
                        << "200 end\n";
  Outcome a = pellaro("--headless --input " + quoted(script) + " --now '2031-07-08 09:10:11' --seed 5 " +
                      "--host-video fail --record " + quoted(dir.path() / "rec.txt") + " --screenshot " +
                      quoted(dir.path() / "a.png") + " " + dirArg(first));
  ASSERT_EQ(a.status, 0);
  const std::string rec = fileText(dir.path() / "rec.txt");
  // Seed, video outcome and clock are stored in the recording, so the replay below is given none
  // of these options.
  EXPECT_NE(rec.find("set seed 5\nset host-video fail\nset now 2031-07-08 09:10:11\n"), std::string::npos) << rec;
  // One tap is recorded as a press and a release in the same frame: "40 tap 200 300" becomes "40
  // down 200 300" and "40 up 200 300".
  EXPECT_NE(rec.find("40 down 200 300\n40 up 200 300\n"), std::string::npos) << rec;
  EXPECT_NE(rec.find("200 end\n"), std::string::npos) << rec;

  // The replay gets its own empty data folder. With the first one it would start from the stored
  // results of the run it should repeat.
  Outcome b = pellaro("replay " + quoted(dir.path() / "rec.txt") + " --headless --screenshot " +
                      quoted(dir.path() / "b.png") + " --dump " + quoted(dir.path() / "end.json") + " " + dirArg(second));
  ASSERT_EQ(b.status, 0);
  EXPECT_EQ(fileText(dir.path() / "a.png"), fileText(dir.path() / "b.png"));
  Outcome storeA = pellaro("prefs dump " + dirArg(first)), storeB = pellaro("prefs dump " + dirArg(second));
  // The stores are compared as parsed JSON, so spacing and the order of keys do not count, while
  // the pictures must match byte for byte.
  EXPECT_EQ(nlohmann::json::parse(storeA.out), nlohmann::json::parse(storeB.out));
  EXPECT_NE(storeA.out.find("2031-07-08"), std::string::npos) << "dated records read the game's clock";

  auto mid = nlohmann::json::parse(fileText(dir.path() / "mid.json"));
  auto end = nlohmann::json::parse(fileText(dir.path() / "end.json"));
  // The scripted dump carries the frame it was asked for, 40; the one from --dump is taken at the
  // end, frame 200.
  EXPECT_EQ(mid["frame"], 40);
  EXPECT_EQ(end["frame"], 200);
  EXPECT_EQ(end["scene"], "game");
  EXPECT_EQ(end["state"], "Playing");
  EXPECT_EQ(end["openLevel"], 1);
  EXPECT_EQ(end["showLevel"], 1);
  bool launcher = false;
  // One object with this path and a rect is enough; the flag stays set whatever follows.
  for (const auto& o : end["objects"]) launcher |= o["path"] == "Launcher" && o.contains("rect");
  EXPECT_TRUE(launcher);
}

// The window (SDL's dummy video driver here) runs on real time; its recording holds each
// frame's length, so the headless replay reaches the same picture and store.
TEST(App, AWindowRunReplaysHeadless) {
  TempDir dir, first, second;
  const auto script = dir.path() / "shots.txt";
  std::ofstream(script) << "30 tap 200 300\n30 key left\n90 tap 520 300\n150 end\n";
  // Without --headless this run opens a window, and neither seed nor clock is given. What the
  // replay needs to match it has to come from the recording.
  Outcome a = pellaro("--input " + quoted(script) + " --record " + quoted(dir.path() / "rec.txt") + " --screenshot " +
                      quoted(dir.path() / "a.png") + " " + dirArg(first));
  ASSERT_EQ(a.status, 0);
  const std::string rec = fileText(dir.path() / "rec.txt");
  EXPECT_NE(rec.find("0 dt "), std::string::npos) << rec;
  EXPECT_NE(rec.find("30 key left\n"), std::string::npos) << rec;
  Outcome b = pellaro("replay " + quoted(dir.path() / "rec.txt") + " --headless --screenshot " +
                      quoted(dir.path() / "b.png") + " " + dirArg(second));
  ASSERT_EQ(b.status, 0);
  EXPECT_EQ(fileText(dir.path() / "a.png"), fileText(dir.path() / "b.png"));
  EXPECT_EQ(nlohmann::json::parse(pellaro("prefs dump " + dirArg(first)).out),
            nlohmann::json::parse(pellaro("prefs dump " + dirArg(second)).out));
}

// The work screens in the running game: a job started from the wallet button runs on while the
// game is closed and is collected at the next start.
TEST(App, AJobStartedInTheWalletIsCollectedAfterTheGameWasClosed) {
  TempDir dir, data;
  const std::string w = "CanvasWorking/WorkWindows/";
  const std::string job = w + "WorkingWindow/Panel/List/WorkItem0/";
  // Writes the script file and answers the option that names it, with a leading blank so that it
  // can be appended directly. The file is written while the command line is being built, before
  // the game starts.
  auto script = [&](const std::string& name, const std::string& lines) {
    std::ofstream(dir.path() / name) << lines;
    return " --input " + quoted(dir.path() / name);
  };
  // Maps each dumped path to its text, or to an empty string when it has none. Whether an object
  // was shown is therefore asked with count, not by looking at the text.
  auto objects = [&](const std::string& file) {
    std::map<std::string, std::string> shown;  // active objects and their label texts
    const auto dump = nlohmann::json::parse(fileText(dir.path() / file));
    for (const auto& o : dump["objects"])
      shown[o["path"].get<std::string>()] = o.value("text", "");
    return shown;
  };
  pastFirstStart(data);
  // Both runs open the job list with the same clicks at frames 60 and 70, so their own steps begin
  // at frame 80.
  const std::string open = "60 click CanvasSceneWorking/btSceneWorking\n70 click " + w + "MainWindow/Panel/btnWorking\n";
  // The two runs share the data folder and their clocks are set ten minutes apart, 09:00 and
  // 09:10. The job has under five minutes left at the first dump, so its end falls between them.
  Outcome first = pellaro("--headless --now '2031-07-08 09:00:00' " + dirArg(data) +
                          script("first.txt", open + "80 click " + job + "btnPlay\n90 dump " +
                                                  (dir.path() / "first.json").string() + "\n100 end\n"));
  ASSERT_EQ(first.status, 0);
  auto running = objects("first.json");
  // Asserted first because reading a missing path with operator[] would quietly add an empty text.
  ASSERT_TRUE(running.count(job + "btnDoing/lbTimeNum"));
  // Only the minutes are compared, so the exact second at which the job started does not matter.
  EXPECT_EQ(running[job + "btnDoing/lbTimeNum"].substr(0, 3), "04:");

  // At frame 80 the dump stands before the click, so done.json still shows the collect button. The
  // offer is dumped ten frames after the click, then closed at 300, and the main window is dumped
  // at 500.
  Outcome second = pellaro("--headless --now '2031-07-08 09:10:00' " + dirArg(data) +
                           script("second.txt", open + "80 dump " + (dir.path() / "done.json").string() + "\n80 click " +
                                                    job + "btnGet\n90 dump " + (dir.path() / "offer.json").string() +
                                                    "\n300 click " + w + "getMoneyWindow/Panel/btnClose\n500 dump " +
                                                    (dir.path() / "main.json").string() + "\n510 end\n"));
  ASSERT_EQ(second.status, 0);
  EXPECT_TRUE(objects("done.json").count(job + "btnGet")) << "the job ended while the game was closed";
  auto offer = objects("offer.json");
  EXPECT_EQ(offer[w + "getMoneyWindow/Panel/lbBasic"], "+20");
  EXPECT_EQ(offer[w + "getMoneyWindow/Panel/btnDouble/lbDouble"], "1500");
  // Closing the offer leaves the basic 20 and not the 1500 of the double button; the stored Exp
  // below must agree with the label.
  EXPECT_EQ(objects("main.json")[w + "MainWindow/Panel/lbWallet"], "wallet:20/100");
  auto record = nlohmann::json::parse(pellaro("prefs get ktGame_VLK_WorkData " + dirArg(data)).out);
  EXPECT_EQ(record["Exp"], 20);
  // After collecting, WorkingID is -1, whereas a started job leaves an index, such as the 0 in the
  // autoplay test below.
  EXPECT_EQ(record["WorkingID"], -1);
  EXPECT_TRUE(record["WorkingPassID"].empty());
}

// Autoplay visits the wallet between shots: it takes the free money (the plain amount, as no
// video can play without a network) and starts a job.
TEST(App, AutoplayTakesFreeMoneyAndStartsAJob) {
  TempDir data;
  Outcome r = pellaro("--autoplay --headless --frames 1500 --now '2031-07-08 09:00:00' " + dirArg(data));
  ASSERT_EQ(r.status, 0);
  // The last {"frames" marks the start of the summary, so earlier output is skipped. If it is
  // missing, substr throws and the test fails.
  const std::string last = r.out.substr(r.out.rfind("{\"frames\""));
  auto summary = nlohmann::json::parse(last);
  // The default of 0 makes a window that never opened fail the comparison instead of throwing.
  EXPECT_GE(summary["popups"].value("WorkWindows", 0), 1) << last;
  EXPECT_TRUE(summary["stalls"].empty()) << last;
  auto record = nlohmann::json::parse(pellaro("prefs get ktGame_VLK_WorkData " + dirArg(data)).out);
  EXPECT_EQ(record["WorkingID"], 0);
  EXPECT_EQ(record["FreeAddTime"], 2);
  EXPECT_GE(record["Exp"], 50);
}
