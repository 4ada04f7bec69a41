/*
 * Drives the game with scripted clicks at fixed frames and checks the newcomer packet from three
 * sides: the scene dumps, the log of host calls and the stored player data. A script writes dumps
 * at chosen moments, the run ends, and only then are the dumps parsed into maps by path. Both
 * tests begin with an empty data folder, because a seeded one would open the level without the
 * packet. The frame numbers leave time for windows and flights to finish, so moving one line can
 * change what a later dump shows.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/app/RunPellaro.h"
#include "tests/support/TempDir.h"

// A new player's first start through the game binary, from a data folder nothing has touched.
namespace {

using Json = nlohmann::json;

// The defaults matter: indexing a map of these with an absent path inserts an empty text that is
// not pressable. Presence therefore has to be checked with count, and before the same path is
// indexed.
struct Shown {
  std::string text;
  bool pressable = false;
};

// The active objects of a scene dump by path.
std::map<std::string, Shown> objectsOf(const std::filesystem::path& file) {
  // Keyed by full path, so if two objects share a path the later one in the dump is kept.
  std::map<std::string, Shown> out;
  const Json dump = Json::parse(fileText(file));
  for (const auto& o : dump["objects"]) out[o["path"]] = {o.value("text", ""), o.value("pressable", false)};
  return out;
}

// How often the desktop host was called with `method` (and, for analytics, the event `event`).
int hostCalls(const TempDir& data, const std::string& method, const std::string& event = {}) {
  // The log lies in the data folder, not beside the scripts, and a file that does not exist gives
  // a count of 0.
  std::ifstream log(data.path() / "host.jsonl");
  int n = 0;
  for (std::string line; std::getline(log, line);) {
    const Json j = Json::parse(line, nullptr, false);
    if (j.value("method", "") != method) continue;
    // The argument is itself JSON held in a string, so it needs a second parse. It is looked into
    // only when an event is asked for; without one, each call of the method counts.
    if (!event.empty() && Json::parse(j.value("arg", "{}"), nullptr, false).value("evenid", "") != event) continue;
    ++n;
  }
  return n;
}

// The store keeps whole documents as strings, hence the parse of a value taken from parsed JSON.
// The fallback must have the shape the caller expects: "{}" for the user record, "[]" for the
// history list.
Json storedJson(const Json& store, const std::string& key, const char* empty) {
  return Json::parse(store.value(key, std::string(empty)));
}

}  // namespace

// The newcomer packet is the first thing on screen and takes every touch and key; Collect pays
// $5 once without a video, the cash window flies it into the balance and the how-to-play popup
// follows; the history names it; the next start opens no second packet.
TEST(NewcomerApp, TheFirstStartPaysTheNewcomerPacketOnceAndTheTutorialFollows) {
  TempDir data, dir;
  const auto at = [&](const char* name) { return (dir.path() / name).string(); };
  const std::string packet = "Canvas/newPlayer_RedPackWindow";
  // A prefix only: the row number is appended, so the first entry is WalletDataItem0 and a second
  // would be WalletDataItem1.
  const std::string history = "CanvasWallet/WalletWindows/walletDataWindow/Panel/List/WalletDataItem";
  // The order follows the money. Touches that must do nothing come at frames 70 to 90, before
  // Collect at 240, so the dump at 150 still has the packet. The cash window is collected at 300
  // and the dump at 420 leaves 120 frames for the flight; the how-to-play popup is answered before
  // the wallet is opened.
  std::ofstream(dir.path() / "first.txt") << "60 dump " << at("opened.json") << "\n"
                                          // Beside the packet: the field, then the top bar's sign-in button;
                                          // then the back key.
                                          << "70 tap 360 600\n"
                                             "80 tap 26 260\n"
                                             "90 key back\n"
                                             "150 dump " << at("touched.json") << "\n"
                                          << "240 click " << packet << "/Panel/Collect\n"
                                          << "250 dump " << at("paid.json") << "\n"
                                          << "300 click Canvas/cashWindow/Panel/Collect\n"
                                             "420 dump " << at("landed.json") << "\n"
                                          << "430 click Canvas/Tutorial/Panel/Play\n"
                                             "460 click UIUserInfo/BottomPanel/btnWallet\n"
                                             "500 click CanvasWallet/WalletWindows/WalletWindowMenu2/Panel/btnHistory\n"
                                             "540 dump " << at("history.json") << "\n"
                                          << "540 end\n";
  // Stderr is captured too, so a failed run prints its own messages through the assertion below.
  const Outcome first = pellaro("--headless --input " + quoted(dir.path() / "first.txt") + " " + dirArg(data), true);
  ASSERT_EQ(first.status, 0) << first.out;

  auto opened = objectsOf(dir.path() / "opened.json");
  ASSERT_TRUE(opened.count(packet)) << "the packet opens with the level scene";
  EXPECT_TRUE(opened[packet + "/Panel/Collect"].pressable);
  EXPECT_EQ(opened[packet + "/Panel/lbDoubleCash"].text, "$5.00");
  EXPECT_EQ(opened[packet + "/Panel/Ribbon/Title"].text, "Congratulations!");
  EXPECT_TRUE(opened.count(packet + "/Panel/Collect/HandTips")) << "the hand shows once the packet has opened";
  EXPECT_FALSE(opened.count(packet + "/Panel/Close")) << "no way out but collecting";
  EXPECT_FALSE(opened["HUD/TopBar/Pause"].pressable) << "the packet covers the level";

  auto touched = objectsOf(dir.path() / "touched.json");
  EXPECT_TRUE(touched.count(packet)) << "neither a touch nor the back key closes it";
  EXPECT_EQ(touched["HUD/TopBar/Moves"].text, "30") << "no shot was fired";
  EXPECT_FALSE(touched.count("Canvas/signinWindow")) << "the bar's button took no touch";

  auto paid = objectsOf(dir.path() / "paid.json");
  EXPECT_FALSE(paid.count(packet));
  EXPECT_EQ(paid["Canvas/cashWindow/Panel/lbRedPackNum"].text, "$5.00");

  auto landed = objectsOf(dir.path() / "landed.json");
  EXPECT_FALSE(landed.count("Canvas/cashWindow"));
  EXPECT_TRUE(landed.count("Canvas/Tutorial")) << "the how-to-play popup follows the flight";

  auto rows = objectsOf(dir.path() / "history.json");
  EXPECT_EQ(rows[history + "0/lbType"].text, "Newcomer red envelope");
  EXPECT_EQ(rows[history + "0/lbCash"].text, "+$5.00");
  EXPECT_FALSE(rows.count(history + "1")) << "one entry";

  EXPECT_EQ(hostCalls(data, "UploadforNewplay"), 1);
  EXPECT_EQ(hostCalls(data, "statisticalYMEvents", "xinshou_hongbao"), 1);
  // Runs the binary again to dump the store, so each call reads what is on disk at that moment; it
  // is used once after each start.
  const auto stored = [&] {
    const Json store = Json::parse(pellaro("prefs dump " + dirArg(data)).out);
    return std::pair{storedJson(store, "ktGame_VELKO_UserData", "{}"),
                     storedJson(store, "ktGame_VELKO_UserData_WalletDataList", "[]")};
  };
  const auto [user, entries] = stored();
  EXPECT_EQ(user["cash"], 5.0);
  // The same value that pastFirstStart writes to get a folder whose level scene opens without the
  // packet.
  EXPECT_EQ(user["newPlayerGuide"], 9);
  ASSERT_EQ(entries.size(), 1u) << entries.dump();
  // The entry stores a key, while the wallet row above shows the text "Newcomer red envelope" for
  // it.
  EXPECT_EQ(entries[0]["type"], "interactiveWalletData");
  EXPECT_EQ(entries[0]["cashNum"], 5.0);

  // Same data folder, and a dump at frame 60 as in the first start, where the packet was already
  // open by then. Its absence here means it was not opened, not that the dump came too early.
  std::ofstream(dir.path() / "second.txt") << "60 dump " << at("again.json") << "\n60 end\n";
  const Outcome second = pellaro("--headless --input " + quoted(dir.path() / "second.txt") + " " + dirArg(data), true);
  ASSERT_EQ(second.status, 0) << second.out;
  EXPECT_FALSE(objectsOf(dir.path() / "again.json").count(packet)) << "no second packet";
  const auto [userAfter, entriesAfter] = stored();
  EXPECT_EQ(userAfter["cash"], 5.0);
  EXPECT_EQ(entriesAfter.size(), 1u);
  EXPECT_EQ(hostCalls(data, "UploadforNewplay"), 1);
}

// Collected and closed before the first level's tip banner ends: the flight's end and the
// banner's end both ask for the how-to-play popup, which comes once.
TEST(NewcomerApp, ThePacketCollectedAtOnceBringsTheTutorialOnce) {
  TempDir data, dir;
  const auto at = [&](const char* name) { return (dir.path() / name).string(); };
  // Collect at 20 and the cash window at 40 put the flight ahead of the tip banner's end. The dump
  // at 130 catches the popup the flight brought. Play closes it at 150, and the 150 frames up to
  // the last dump give the banner time to end, so a second popup would show there.
  std::ofstream(dir.path() / "quick.txt") << "20 click Canvas/newPlayer_RedPackWindow/Panel/Collect\n"
                                             "40 click Canvas/cashWindow/Panel/Collect\n"
                                             "130 dump " << at("shown.json") << "\n"
                                          << "150 click Canvas/Tutorial/Panel/Play\n"
                                             "300 dump " << at("after.json") << "\n"
                                          << "300 end\n";
  const Outcome run = pellaro("--headless --input " + quoted(dir.path() / "quick.txt") + " " + dirArg(data), true);
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(objectsOf(dir.path() / "shown.json").count("Canvas/Tutorial")) << "the flight's end shows it";
  EXPECT_FALSE(objectsOf(dir.path() / "after.json").count("Canvas/Tutorial")) << "the banner's end showed it again";
}
