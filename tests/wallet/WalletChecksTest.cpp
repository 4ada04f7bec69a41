// The wallet variants' checks in their order, with their texts, on the real windows; and the
// check-in cards.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/NextCashOut.h"
#include "economy/PaidTiers.h"
#include "economy/Player.h"
#include "engine/Prefs.h"
#include "tests/support/HostEvents.h"
#include "tests/support/TempDir.h"
#include "tests/wallet/WalletLaunch.h"
#include "wallet/CheckInStore.h"
#include "wallet/WalletCheckInDay.h"
#include "wallet/WalletWindowMenu.h"
#include "wallet/WalletWindowMenu2.h"
#include "wallet/WalletWindows.h"
#include "work/WorkStore.h"

namespace {

// The player's state a check looks at.
struct State {
  float cash = 100;
  int day = 1;
  bool signedToday = false;
  std::vector<int> paid;  // tier flags set
  int level = 1;
};

// Writes the state straight into the stores, past the check-in and cash-out screens. The balance
// is moved by the difference, so it ends at s.cash whatever it was: from 100 to 0.1 it adds -99.9.
// Flags in paid are only added, so a second call on one launch keeps those set earlier.
void apply(WalletLaunch& w, const State& s) {
  engine::Engine& e = w.eng();
  Player::of(e).addCash(s.cash - Player::of(e).getCash());
  CheckInStore::of(e).record().day = s.day;
  CheckInStore::of(e).record().checkedInToday = s.signedToday ? 1 : 0;
  for (int t : s.paid) PaidTiers::cashOut(e).CashOutComplete(t);
  WorkStore::of(e).record().level = s.level;
}

// The launch's variant has to be the one that carries Window, since the component is dereferenced
// as found; the reference lasts no longer than w.
template <class Window>
Window& windowOf(WalletLaunch& w) {
  return *WalletWindows::of(w.eng()).current->wallet->getComponent<Window>();
}

}  // namespace

// Tiers: check-in 0..2 ($0.3, $0.5, $15), basic 3..5, wallet-level 6..8 ($0.53 from level 1,
// $1 from level 2, $2 from level 3).
TEST(WalletChecks, TheEnglishWalletRefusesInOrderWithItsTexts) {
  // Tier 1 says 4 days and opens on day 5, tier 2 says 11 and opens on day 15: the text gives the
  // card's own days, while day counts from the first. Tier 4 waits on two Novice payouts and names
  // them one at a time: $0.5 (tier 1), then $15 (tier 2) once tier 1 is paid.
  struct Case {
    int tier;
    State state;
    std::string refusal;  // "" : the request goes out
  } cases[] = {
      {0, {.cash = 0.2f, .day = 5, .signedToday = true}, "The current balance is insufficient to cash out"},
      {0, {.day = 2, .signedToday = false}, "Check in 2 days"},
      {0, {.day = 1, .signedToday = true}, "Check in 2 days"},
      {0, {.day = 2, .signedToday = true}, ""},
      {1, {.day = 5, .signedToday = true}, "You can cash out after finishing the Novice $0.3"},
      {1, {.day = 4, .signedToday = true, .paid = {0}}, "Check in 4 days"},
      {1, {.day = 5, .signedToday = true, .paid = {0}}, ""},
      {2, {.day = 15, .signedToday = true, .paid = {0}}, "You can cash out after finishing the Novice $0.5"},
      {2, {.day = 14, .signedToday = true, .paid = {0, 1}}, "Check in 11 days"},
      {2, {.day = 15, .signedToday = true, .paid = {0, 1}}, ""},
      {4, {}, "You can cash out after finishing the Novice $0.5"},
      {4, {.paid = {1}}, "You can cash out after finishing the Novice $15"},
      {7, {.level = 1}, "Required wallet lv.2(current lv.1)"},
      {7, {.level = 2}, ""},
      {6, {.cash = 0.52f}, "The current balance is insufficient to cash out"},
  };
  for (const Case& c : cases) {
    // A new folder and launch for each case, because paid flags and balance are kept and would
    // decide the next one.
    TempDir dir;
    WalletLaunch w(dir.path(), {});
    apply(w, c.state);
    EXPECT_EQ(windowOf<WalletWindowMenu2>(w).refusal(c.tier), c.refusal) << "tier " << c.tier;
  }
}

// The next cash-out that the top bar, the mini wallet and the rules name: the first tier open
// now, else the first unpaid one that can ever be asked for (never a basic tier), with what it
// still waits on in the wallet's own words (in the fixture's Portuguese).
TEST(WalletChecks, TheNextCashOutIsTheFirstOpenTierElseTheFirstUnpaidWithItsCondition) {
  struct Case {
    State state;
    int tier;
    // Null means no next cash-out at all, while an empty text means the tier is open now. Level 0
    // in a row shuts the wallet-level tiers: at the default level 1 with $100, tier 6 would be
    // open and would win over a check-in tier that still waits.
    const char* condition;
  } cases[] = {
      {{.cash = 0.2f, .day = 5, .signedToday = true, .level = 0}, 0, "Saldo de $0.30 necessário"},
      {{.cash = 10.65f, .day = 1, .signedToday = true, .level = 0}, 0, "Faltam 2 dias de entrada"},
      {{.day = 2, .signedToday = true, .level = 0}, 0, ""},
      {{.day = 4, .signedToday = true, .paid = {0}, .level = 0}, 1, "Faltam 4 dias de entrada"},
      {{.day = 1, .signedToday = true, .paid = {0}, .level = 2}, 6, ""},  // a wallet-level tier open first
      {{.paid = {0, 1, 2}, .level = 0}, 6, "Carteira nív. 1 necessária (agora nív. 0)"},
      {{.paid = {0, 1, 2, 6, 7, 8}}, -1, nullptr},
  };
  for (const Case& c : cases) {
    TempDir dir;
    WalletLaunch w(dir.path(), {});
    apply(w, c.state);
    const std::optional<NextCashOut> next = NextCashOut::of(w.eng());
    // Only the last row lands here: the check-in and wallet-level tiers are all paid, and the
    // unpaid basic tiers 3 to 5 do not count.
    if (!c.condition) {
      EXPECT_FALSE(next.has_value());
      continue;
    }
    ASSERT_TRUE(next.has_value()) << c.tier;
    EXPECT_EQ(next->tier, c.tier);
    EXPECT_FLOAT_EQ(next->amount, windowOf<WalletWindowMenu2>(w).tierAmount(c.tier));
    EXPECT_EQ(next->condition, c.condition) << "tier " << c.tier;
    // Kept apart from the condition: $0.2 against $0.30 gives true, while the row that waits on
    // wallet level 1 has $100 and gives false.
    EXPECT_EQ(next->balanceShort, c.state.cash < next->amount);
  }
}

// A press of cash-out is reported under its tier's own id before any check; the basic tier 3
// has none.
TEST(WalletChecks, TheEnglishWalletReportsACashOutPressUnderItsTiersId) {
  using Events = std::vector<std::pair<std::string, std::string>>;
  const std::vector<std::string> ids = {"daka_ciri_30tixian_click", "daka_50tixian_click", "daka_1500tixian_click", "",
                                        "tixian_20000", "tixian_50000", "tixian_100000"};
  for (int tier = 0; tier < static_cast<int>(ids.size()); ++tier) {
    SCOPED_TRACE(tier);
    TempDir dir;
    WalletLaunch w(dir.path(), {});
    Player::of(w.eng()).saveUserInfo({.openid = "o1", .nickName = "Ana"});
    w.openWallet();
    // The first tap picks the tier, the second asks for it. Nothing was added to the balance, so a
    // report made only after the checks would be missing here.
    w.tap("WalletWindowMenu2/Panel/TixianButton" + std::to_string(tier));
    w.tap("WalletWindowMenu2/Panel/btnTixian");
    Events pressed;
    // Keeps the ids of every listed tier, not just this one's, so a report under another tier's id
    // or a second report fails the comparison.
    for (const auto& event : analyticsEvents(*w.host))
      if (std::find(ids.begin(), ids.end(), event.first) != ids.end()) pressed.push_back(event);
    EXPECT_EQ(pressed, (ids[tier].empty() ? Events{} : Events{{ids[tier], "1"}}));
  }
}

TEST(WalletChecks, TheFirstWalletRefusesInOrderWithItsTexts) {
  TempDir dir;
  WalletLaunch w(dir.path(), {.variant = "WalletWindowMenu"});
  WalletWindowMenu& menu = windowOf<WalletWindowMenu>(w);
  apply(w, {.cash = 100});
  EXPECT_EQ(menu.refusal(0), "明天再来就能提现了哦");  // the first day, whatever the balance
  EXPECT_EQ(menu.refusal(1), "新手豪礼进度不够哦！");
  EXPECT_EQ(menu.refusal(2), "新手豪礼进度不够哦！");
  EXPECT_EQ(menu.refusal(3), "钱包等级不足！");  // $3 needs level 8
  EXPECT_EQ(menu.refusal(6), "");
  // Level 8 now meets what tier 3 asks, so the check goes on to the balance: $0.1 is short of $3,
  // and $6 covers it. The same $6 is still short for tier 7.
  apply(w, {.cash = 0.1f, .level = 8});
  EXPECT_EQ(menu.refusal(3), "再努力一下就能兑换了！");
  apply(w, {.cash = 6, .level = 8});
  EXPECT_EQ(menu.refusal(3), "");
  EXPECT_EQ(menu.refusal(7), "再努力一下就能兑换了！");
}

TEST(WalletChecks, CheckInCardsCountTheirDaysUnclamped) {
  TempDir dir;
  WalletLaunch w(dir.path(), {});
  w.openWallet();
  const std::string card2 = "WalletWindowMenu2/Panel/wallet_signinItem2/";
  // Card 2 starts one behind, at -1 before the first check-in, which fits tier 1 opening with the
  // check-in of day 5 (5 - 1 = 4). A count clamped at 0 would hide that extra day.
  EXPECT_EQ(w.text(card2 + "lbDay"), "Entre 4 dias <color=#EB564F>(-1/4)</color>");
  EXPECT_TRUE(w.shown(card2 + "BtnSignin"));
  // Cards are numbered from 1 and tiers from 0, so card 1 is tier 0. One check-in on day 1 brings
  // it to 1 of 2 and takes its button away.
  w.tap("WalletWindowMenu2/Panel/wallet_signinItem1/BtnSignin");
  EXPECT_TRUE(CheckInStore::of(w.eng()).isPass());
  EXPECT_EQ(w.text("WalletWindowMenu2/Panel/wallet_signinItem1/lbDay"), "Entre 2 dias <color=#EB564F>(1/2)</color>");
  EXPECT_FALSE(w.shown("WalletWindowMenu2/Panel/wallet_signinItem1/BtnSignin"));
}

// A kept cash-out that cannot be read (another program wrote it, a change of its form) is
// dropped with a warning rather than sent; a readable one survives a restart as it was.
TEST(WalletChecks, AKeptCashOutOfTheWrongShapeIsDropped) {
  // Four ways to be unreadable: no JSON, JSON that is no object, an object with fields missing,
  // and a full record whose op is not accepted.
  for (const char* stored : {"not json", R"([1, 2])", R"({"op": "userCash"})",
                             R"({"op": "rm -rf", "body": "{}", "flags": "tixian", "tier": 6, "amount": 0.53, "label": "x", "debit": false})"}) {
    TempDir dir;
    // Written after the stores are loaded and before the canvases are built, so the wallet meets
    // the value as it starts.
    WalletLaunch w(dir.path(), {.beforeScene = [stored](engine::Engine& e) {
                                 e.prefs().setString("ktGame_VELKO_UserData_CashOutOrder", stored);
                               }});
    EXPECT_FALSE(CashOutOrder::pending(w.eng())) << stored;
    // The key has to go too, or the next start would meet the same value again.
    EXPECT_FALSE(w.eng().prefs().hasKey("ktGame_VELKO_UserData_CashOutOrder")) << stored;
    EXPECT_FALSE(WalletCashOut::of(w.eng()).busy()) << stored;
  }
  TempDir dir;
  {
    WalletLaunch w(dir.path(), {});
    CashOutOrder{.op = "userCash", .body = "{}", .tier = 6, .amount = 0.53f, .label = "Cash out"}.keep(w.eng());
  }
  engine::EngineConfig cfg;
  cfg.dataDir = dir.path();
  cfg.headless = true;
  // A bare engine without the wallet's canvases: no scene is there to send or settle the order, so
  // pending shows what was stored.
  engine::Engine again(cfg);
  const std::optional<CashOutOrder> kept = CashOutOrder::pending(again);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->op, "userCash");
  EXPECT_EQ(kept->tier, 6);
  EXPECT_FLOAT_EQ(kept->amount, 0.53f);
  EXPECT_EQ(kept->label, "Cash out");
}

// The e-mail wallet's texts, its own messages included, follow the device's language; the
// English wallet keeps its English messages in either.
TEST(WalletChecks, TheEmailWalletSpeaksTheDevicesLanguage) {
  struct Case {
    const char* language;
    const char* title;
    const char* caption;
    const char* button;
    const char* confirm;
    const char* noBalance;
    const char* noAddress;
  } cases[] = {
      {"pt_BR", "Sacar", "Saldo atual", "Sacar agora", "Confirmar", "Seu saldo não é suficiente para este valor",
       "Digite seu endereço de e-mail"},
      {"en_US", "Cash out", "Current balance", "Cash out now", "Confirm", "Your balance is not enough for this amount",
       "Please enter your e-mail address"},
  };
  const std::string ie = "WalletWindow_ie/Panel/";
  for (const Case& c : cases) {
    TempDir dir;
    WalletLaunch w(dir.path(), {.variant = "WalletWindow_ie",
                                .beforeScene = [&](engine::Engine& e) { GameSettings::of(e).language = c.language; }});
    w.openWallet();
    EXPECT_EQ(w.text(ie + "lbTitle"), c.title) << c.language;
    EXPECT_EQ(w.text(ie + "BalanceBand/Caption"), c.caption) << c.language;
    EXPECT_EQ(w.text(ie + "btnTixian/Text"), c.button) << c.language;
    // With no balance the press stops at the balance tip. Once $2 is added, the same press opens
    // the address window, and confirming that with nothing typed gives the address tip.
    w.tap(ie + "btnTixian");
    ASSERT_FALSE(w.tips.empty());
    EXPECT_EQ(w.tips.back(), c.noBalance) << c.language;
    Player::of(w.eng()).addCash(2.f);
    w.tap(ie + "btnTixian");
    EXPECT_EQ(w.text(ie + "EmailTipsWindow/Panel/btnConfirm/EmailTips_3"), c.confirm) << c.language;
    w.tap(ie + "EmailTipsWindow/Panel/btnConfirm");
    EXPECT_EQ(w.tips.back(), c.noAddress) << c.language;
  }
  for (const char* language : {"pt_BR", "en_US"}) {
    TempDir dir;
    WalletLaunch w(dir.path(), {.beforeScene = [&](engine::Engine& e) { GameSettings::of(e).language = language; }});
    apply(w, {.cash = 0.2f});
    EXPECT_EQ(windowOf<WalletWindowMenu2>(w).refusal(6), "The current balance is insufficient to cash out") << language;
  }
}
