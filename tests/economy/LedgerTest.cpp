/*
 * Checks the player's balance and the history kept beside it: how credits are rounded and capped,
 * how random amounts shrink as the balance grows, and how entries are stored, moved into rows and
 * read back. The fixture loads the stores before each test. Tests that need another starting state
 * drop the engine, open it again or write to the preferences, and then load or restart, because
 * stored data is taken in at that point. Draws only return an amount; the balance changes when it
 * is credited.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "daily/LuckyWheel.h"
#include "economy/CashCredit.h"
#include "economy/WalletHistory.h"
#include "engine/Random.h"
#include "tests/support/StoreLaunch.h"

namespace {

class Ledger : public StoreLaunch {
 protected:
  void SetUp() override {
    StoreLaunch::SetUp();
    load();
  }
  void setBalance(float cash) {
    // The balance is reached by adding the difference, which is negative when it has to fall. It
    // passes the same rounding as a credit, so `cash` should have at most three decimals.
    data().addCash(cash - data().getCash());
    ASSERT_FLOAT_EQ(data().getCash(), cash);
  }
  // Every amount seen in many draws, in cents.
  std::set<int> drawsInCents(float balance, bool sp, bool wheel) {
    setBalance(balance);
    common().isSp = sp;
    std::set<int> seen;
    // The widest range checked for every cent has 61 values, from 80 to 140, so 3000 draws leave
    // ample room to meet each one.
    for (int i = 0; i < 3000; ++i) {
      float v = wheel ? luckyWheel::cashPrize(eng(), random) : data().calculationCash(random);
      // Rounded, not cut: most cent amounts have no exact binary form and may lie just below the
      // whole number.
      seen.insert(static_cast<int>(std::lround(v * 100.f)));
      EXPECT_EQ(data().getCashPower(), 1);
    }
    // Put back so that a later draw or balance in the same test starts from the normal brackets.
    common().isSp = false;
    return seen;
  }
  // The fixed seed gives the same draws on each run, so a missing cent is not a matter of luck.
  engine::Random random{42};
};

TEST_F(Ledger, CreditsRoundToThreeDecimalsHalvesToEven) {
  struct Case {
    float start, add, expected;
  };
  // In the first row 1.0049 is 1004.9 thousandths, which rounds to 1005; in the second 2000.1
  // falls back to 2000, so the credit leaves no trace.
  const Case cases[] = {
      {1.0f, 0.0049f, 1.005f}, {2.0f, 0.0001f, 2.0f},  {0.f, 0.80f, 0.80f},   {10.f, -2.5f, 7.5f},
      // Exact binary halves: 62.5 and 1062.5 thousandths go down to even, 187.5 goes up.
      {0.f, 0.0625f, 0.062f},  {1.f, 0.0625f, 1.062f}, {0.f, 0.1875f, 0.188f}, {99.99f, 0.01f, 100.f},
  };
  for (const Case& c : cases) {
    setBalance(c.start);
    data().addCash(c.add);
    EXPECT_FLOAT_EQ(data().getCash(), c.expected) << c.start << " + " << c.add;
  }
  // The last case left 100, and it is stored as a decimal number, "100.0", not as an integer.
  EXPECT_EQ(storedJson("ktGame_VELKO_UserData")["cash"].dump(), "100.0");
}

TEST_F(Ledger, CapBalanceKeepsCreditsBelowTheCap) {
  setBalance(999998.5f);
  // Only 0.5 is left up to 999999, so 1.0 is cut to that. Nothing is credited by asking, which is
  // why the next line still finds room for its full 0.25.
  EXPECT_FLOAT_EQ(data().capBalance(1.0f), 0.5f);
  EXPECT_FLOAT_EQ(data().capBalance(0.25f), 0.25f);
  setBalance(999999.f);
  // At the cap nothing is left, and the result is exactly zero, never negative.
  EXPECT_EQ(data().capBalance(1.0f), 0.f);
  setBalance(10.f);
  EXPECT_FLOAT_EQ(data().capBalance(1.4f), 1.4f);
  EXPECT_EQ(data().getCashPower(), 1);
}

TEST_F(Ledger, RedPacketAmountsFollowTheBalanceBrackets) {
  struct Case {
    float balance;
    bool sp;
    int low, high;  // cents
  };
  // Brackets include their lower bound: 79.99 still draws 80 to 140 cents, 80 already 10 to 50.
  // Normal draws never fall under one cent, even at 500, while reduced ones stop at 99.
  const Case cases[] = {
      {0.f, false, 80, 140},   {79.99f, false, 80, 140}, {80.f, false, 10, 50}, {89.99f, false, 10, 50},
      {90.f, false, 1, 1},     {95.f, false, 1, 1},      {99.f, false, 1, 1},   {500.f, false, 1, 1},
      {0.f, true, 8, 20},      {80.f, true, 5, 15},      {90.f, true, 1, 10},   {98.f, true, 1, 1},
      {99.f, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.balance << (c.sp ? " reduced" : " normal"));
    auto seen = drawsInCents(c.balance, c.sp, false);
    // The set is sorted, so its first and last elements are the smallest and largest amounts
    // drawn.
    EXPECT_EQ(*seen.begin(), c.low);
    EXPECT_EQ(*seen.rbegin(), c.high);
    // The ends alone would not show a gap. For 10 to 50 cents the set must hold 50 - 10 + 1 = 41
    // values.
    if (c.high - c.low < 100) {
      EXPECT_EQ(static_cast<int>(seen.size()), c.high - c.low + 1) << "every cent is drawn";
    }
  }
}

TEST_F(Ledger, WheelAmountsFollowTheirOwnBracketsWhateverIsMax) {
  struct Case {
    float balance;
    bool sp;
    int low, high;
  };
  // At 80 the wheel still gives 80 to 120 cents where a red packet gives 10 to 50, but at 99 it
  // gives nothing where the packet keeps its one cent.
  const Case cases[] = {
      {79.99f, false, 100, 200}, {80.f, false, 80, 120}, {90.f, false, 5, 10}, {95.f, false, 1, 1},
      {99.f, false, 0, 0},       {0.f, true, 8, 20},     {85.f, true, 5, 15},  {94.f, true, 1, 10},
      {96.f, true, 1, 1},        {99.f, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.balance << (c.sp ? " reduced" : " normal"));
    auto seen = drawsInCents(c.balance, c.sp, true);
    EXPECT_EQ(*seen.begin(), c.low);
    EXPECT_EQ(*seen.rbegin(), c.high);
  }
}

TEST_F(Ledger, ACreditWritesTheBalanceAndItsHistoryEntryAndAnnouncesIt) {
  setDate("2024-03-05 21:07:09");
  float amount = data().capBalance(1.25f);
  WalletEntry entry = CashCredit::credit(eng(), amount, "Clearance red envelope");
  WalletEntry debit = CashCredit::credit(eng(), -0.3f, "提现");

  // 1.25 - 0.3: a debit is a credit with a negative amount and gets its own history entry.
  EXPECT_FLOAT_EQ(data().getCash(), 0.95f);
  EXPECT_EQ(common().interactiveWalletData.label, "提现");
  EXPECT_EQ(entry.dateTime, "2024-03-05 21:07:09");
  // Each entry keeps the id its credit has in the server's books: this store's prefix, numbered.
  ASSERT_EQ(entry.entryId.size(), 18u);
  // The first 17 characters are common to both ids and the last one is the number, 2 for the
  // second credit.
  EXPECT_EQ(debit.entryId, entry.entryId.substr(0, 17) + "2");
  // Compared as text, so key order and number format count too: -0.3 must not be stored with the
  // extra digits of a float.
  EXPECT_EQ(stored("ktGame_VELKO_UserData_WalletDataList"),
            R"([{"cashNum":1.25,"type":"Clearance red envelope","DataTime":"2024-03-05 21:07:09","entryId":")" +
                entry.entryId + R"("},{"cashNum":-0.3,"type":"提现","DataTime":"2024-03-05 21:07:09","entryId":")" +
                debit.entryId + R"("}])");
  // From here the values come from the store, not from the memory of the engine that made the
  // credits.
  restart();
  EXPECT_FLOAT_EQ(data().getCash(), 0.95f);
  ASSERT_EQ(WalletHistory::of(eng()).myWalleData().size(), 2u);
  EXPECT_FLOAT_EQ(WalletHistory::of(eng()).myWalleData()[1].amount, -0.3f);
}

TEST_F(Ledger, WithoutAUserRecordNothingIsCreditedOrDrawn) {
  engine.reset();
  open();  // a new engine whose stores were never loaded
  EXPECT_EQ(data().calculationCash(random), 0.f);
  EXPECT_EQ(luckyWheel::cashPrize(eng(), random), 0.f);
  CashCredit::credit(eng(), 1.f, "福利");
  EXPECT_EQ(data().getCash(), 0.f);
  EXPECT_TRUE(WalletHistory::of(eng()).myWalleData().empty());
}

// A history stored whole, as earlier versions kept it, is moved into rows at the first load
// without losing or reordering an entry; credits then append rows, and the store still reads it
// as the one JSON array (what `pellaro prefs get` prints).
TEST_F(Ledger, AHistoryStoredWholeMovesIntoRowsAndCreditsAppendToIt) {
  const std::string whole = R"([{"cashNum":1.25,"type":"A","DataTime":"2024-03-01 10:00:00"},)"
                            R"({"cashNum":-0.3,"type":"提现","DataTime":"2024-03-02 10:00:00"}])";
  engine.reset();
  open();
  // The array has to be in place before load, which is what moves it into rows.
  prefs->setString("ktGame_VELKO_UserData_WalletDataList", whole);
  load();
  EXPECT_FALSE(prefs->hasKey("ktGame_VELKO_UserData_WalletDataList")) << "the whole array is gone";
  EXPECT_EQ(prefs->rows("ktGame_VELKO_UserData_WalletDataList").size(), 2u);
  // Read back through the rows, the text equals the original, so old entries are not given an
  // entryId on the way.
  EXPECT_EQ(stored("ktGame_VELKO_UserData_WalletDataList"), whole);
  const std::string id = CashCredit::credit(eng(), 0.5f, "B").entryId;
  restart();
  const auto& history = WalletHistory::of(eng()).myWalleData();
  ASSERT_EQ(history.size(), 3u);
  EXPECT_EQ(history[0].label, "A");
  EXPECT_EQ(history[1].label, "提现");
  EXPECT_EQ(history[2].label, "B");
  // The expected text is the old array without its closing bracket, then the new entry, which does
  // carry an id.
  EXPECT_EQ(stored("ktGame_VELKO_UserData_WalletDataList"),
            whole.substr(0, whole.size() - 1) + R"(,{"cashNum":0.5,"type":"B","DataTime":"2024-03-05 10:00:00","entryId":")" +
                id + R"("}])");

  // The tool's view reads the rows as the array too.
  const auto all = prefs->all();
  const auto entry = std::find_if(all.begin(), all.end(), [](const auto& e) { return e.key == "ktGame_VELKO_UserData_WalletDataList"; });
  ASSERT_NE(entry, all.end());
  EXPECT_EQ(std::get<std::string>(entry->value), stored("ktGame_VELKO_UserData_WalletDataList"));
}

// A damaged row is left in the file and the others are shown; a damaged whole array is kept
// aside as any damaged record is, and the rows already stored stay.
TEST_F(Ledger, ADamagedHistoryRowIsLeftAloneAndTheOthersShown) {
  CashCredit::credit(eng(), 0.5f, "A");
  prefs->appendRow("ktGame_VELKO_UserData_WalletDataList", R"({"cashNum":"lots"})");
  CashCredit::credit(eng(), 0.25f, "B");
  // The same key now holds three rows, the middle one damaged, and beside them a whole array that
  // cannot be parsed.
  prefs->setString("ktGame_VELKO_UserData_WalletDataList", "[{");
  // Has to exist before the restart, whose load writes the message looked for below.
  LogCapture log;
  restart();
  const auto& history = WalletHistory::of(eng()).myWalleData();
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[1].label, "B");
  // Two entries are shown but three rows remain: the damaged one is skipped, not deleted.
  EXPECT_EQ(prefs->rows("ktGame_VELKO_UserData_WalletDataList").size(), 3u);
  EXPECT_EQ(stored("ktGame_VELKO_UserData_WalletDataList_unreadable"), "[{");
  EXPECT_NE(log.text().find("1 of 3 entries are unreadable"), std::string::npos) << log.text();
}

}  // namespace
