// The wallet's cash-outs through its real buttons against the real game server on loopback:
// what the server pays, what the game records, and what happens when the answer is lost.
#include <gtest/gtest.h>
#include <httplib.h>

#include <optional>

#include "economy/PaidTiers.h"
#include "economy/ServerClient.h"
#include "engine/ui/InputField.h"
#include "tests/server/ServerProcess.h"
#include "tests/support/CaptureServer.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/TempDir.h"
#include "tests/wallet/WalletLaunch.h"
#include "wallet/WalletCashOut.h"
#include "wallet/WalletWindowMenu2.h"
#include "wallet/WalletWindow_ie.h"
#include "work/WorkStore.h"

namespace {

using Json = nlohmann::json;

// A server that serves "Pellaro" to the verified account "o1" with the wallet's tier table, as
// `./run play` sets it up.
struct PayingServer {
  ServerProcess server;
  PayingServer() {
    expectOk(server.admin({"account", "set", "--openid", "o1", "--verified", "1"}));
    expectOk(server.admin({"tier", "import", "--wallet", "--file", std::string(PELLARO_SOURCE_RESOURCES) + "/Wallet/cashOutTiers.json"}));
  }
  static void expectOk(const ToolRun& r) { ASSERT_EQ(r.exitCode, 0) << r.err; }
  Json withdrawals() { return Json::parse(server.admin({"withdrawals", "--openid", "o1"}).out); }
  Json emails() { return Json::parse(server.admin({"emails"}).out); }
  WalletLaunch::Options options(const std::string& variant) {
    return {.variant = variant, .netUrl = server.baseUrl(), .signingKey = server.secrets().signingKey};
  }
  // The same with no server to reach: every request goes without an answer.
  WalletLaunch::Options offline(const std::string& variant) {
    WalletLaunch::Options o = options(variant);
    o.netUrl = "http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/api/game/";
    return o;
  }
};

void giveBalance(engine::Engine& e, float cash) { Player::of(e).addCash(cash); }
// The first wallet-level tier needs wallet level 1.
void reachLevel1(engine::Engine& e) { WorkStore::of(e).record().level = 1; }
void logIn(engine::Engine& e) { Player::of(e).saveUserInfo({.openid = "o1", .nickName = "Ana"}); }

// The balance agrees with the history: every entry's amount summed, less the cash-outs the
// variant leaves on the balance.
float historySum(WalletLaunch& w) {
  float sum = 0;
  for (const WalletEntry& e : w.history()) sum += e.amount;
  return sum;
}

const std::string kMenu2 = "WalletWindowMenu2/Panel/";

}  // namespace

// The English wallet: the login prompt first, then the first wallet-level tier ($0.53, 53
// cents) is paid once by the server and recorded once by the game, however often it is tapped.
TEST(WalletCashOut, TheEnglishWalletPaysAnEligibleTierOnceAndRecordsItOnce) {
  PayingServer s;
  TempDir dir;
  WalletLaunch w(dir.path(), s.options("WalletWindowMenu2"));
  giveBalance(w.eng(), 1.f);
  reachLevel1(w.eng());
  w.openWallet();
  ASSERT_TRUE(w.shown("WalletWindowMenu2"));
  EXPECT_EQ(w.text("WalletWindowMenu2/Panel/BalanceBand/lbCash"), "$1.00");
  EXPECT_EQ(w.text(kMenu2 + "TixianButton6/textBox/lbCash"), "$0.53");

  // No account yet: the prompt, whose button logs in through the host.
  w.tap(kMenu2 + "TixianButton6");
  w.tap(kMenu2 + "btnTixian");
  ASSERT_TRUE(w.shown("authorizationWindow"));
  EXPECT_TRUE(s.withdrawals().empty());
  w.tap("authorizationWindow/Panel/btnLogin");
  w.run(2);
  EXPECT_FALSE(w.shown("authorizationWindow"));
  ASSERT_TRUE(w.data().checkHaveLogin());

  // A check refused on the client sends nothing.
  w.tap(kMenu2 + "TixianButton3");
  w.tap(kMenu2 + "btnTixian");
  EXPECT_EQ(w.tips.back(), "The current balance is insufficient to cash out");

  // Two taps before the answer: one request.
  w.tap(kMenu2 + "TixianButton6");
  w.tap(kMenu2 + "btnTixian");
  w.tap(kMenu2 + "btnTixian");
  ASSERT_TRUE(w.untilAnswered());
  EXPECT_EQ(w.tips.back(), "Cash out successfully");
  // Again after the answer: the server refuses to pay twice and the game records nothing new.
  w.tap(kMenu2 + "btnTixian");
  ASSERT_TRUE(w.untilAnswered());

  const Json paid = s.withdrawals();
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0]["amount"], 53);  // to the nearest cent, not 52
  EXPECT_EQ(PaidTiers::cashOut(w.eng()).GetCashOutData(6), 1);
  ASSERT_EQ(w.history().size(), 1u);
  EXPECT_EQ(w.history()[0].label, "Cash out");
  EXPECT_FLOAT_EQ(w.history()[0].amount, -0.53f);
  EXPECT_FLOAT_EQ(w.data().getCash(), 1.f);  // this variant leaves the balance as it is
  EXPECT_FALSE(CashOutOrder::pending(w.eng()));

  // The same signed request replayed from elsewhere is refused as already paid.
  const ServerClient elsewhere(GameSettings::of(w.eng()));
  std::string replayed;
  elsewhere.post("userCash", userCashBody(w.eng(), 0.53f, "53001"), [&](const std::string& t) { replayed = t; });
  EXPECT_EQ(Json::parse(replayed)["code"], -15) << replayed;
  EXPECT_EQ(s.withdrawals().size(), 1u);

  w.tap(kMenu2 + "btnHistory");
  ASSERT_TRUE(w.shown("walletDataWindow"));
  EXPECT_EQ(w.text("walletDataWindow/Panel/List/WalletDataItem0/lbType"), "Sacar") << "the stored \"Cash out\" in the player's language";
  EXPECT_EQ(w.text("walletDataWindow/Panel/List/WalletDataItem0/lbCash"), "-$0.53");
  EXPECT_FALSE(w.shown("walletDataWindow/Panel/List/WalletDataItem1"));
}

// The first variant: a cash-out that gets no answer says so and is kept; the next launch sends
// it again and it is paid once, debited once and recorded once.
TEST(WalletCashOut, AFailedTransferShowsTheFailureTextAndTheNextLaunchFinishesIt) {
  PayingServer s;
  TempDir dir;
  WalletLaunch::Options offline = s.offline("WalletWindowMenu");
  {
    WalletLaunch w(dir.path(), offline);
    logIn(w.eng());
    giveBalance(w.eng(), 60.f);
    w.openWallet();
    w.tap("WalletWindowMenu/Panel/TixianButton6");
    w.tap("WalletWindowMenu/Panel/btnTixian");
    ASSERT_TRUE(w.untilAnswered());
    EXPECT_EQ(w.tips.back(), "提现失败！");
    EXPECT_FLOAT_EQ(w.data().getCash(), 60.f);
    EXPECT_TRUE(w.history().empty());
    EXPECT_TRUE(CashOutOrder::pending(w.eng()));
  }
  for (int launch = 0; launch < 2; ++launch) {
    WalletLaunch w(dir.path(), s.options("WalletWindowMenu"));
    ASSERT_TRUE(w.untilAnswered());
    EXPECT_FALSE(CashOutOrder::pending(w.eng()));
    EXPECT_EQ(PaidTiers::cashOut(w.eng()).GetCashOutData(6), 1);
    ASSERT_EQ(w.history().size(), 1u) << "launch " << launch;
    EXPECT_EQ(w.history()[0].label, "提现");
    EXPECT_FLOAT_EQ(w.data().getCash(), 30.f);  // a last tier ($30) comes out of the balance
    EXPECT_FLOAT_EQ(w.data().getCash(), 60.f + historySum(w));
    w.openWallet();
    EXPECT_FALSE(w.shown("WalletWindowMenu/Panel/TixianButton6")) << "a paid tier's card goes";
  }
  EXPECT_EQ(s.withdrawals().size(), 1u);
}

// The answer is lost after the server paid (the game killed before it read it): the next
// launch sends the same request, the server answers "already paid", and the tier counts as
// paid, once.
TEST(WalletCashOut, AnAnswerLostAfterThePaymentIsSettledByTheRepeatAsAlreadyPaid) {
  PayingServer s;
  TempDir dir;
  {
    WalletLaunch w(dir.path(), s.options("WalletWindowMenu2"));
    logIn(w.eng());
    giveBalance(w.eng(), 1.f);
    reachLevel1(w.eng());
    w.openWallet();
    w.tap(kMenu2 + "TixianButton6");
    // The button's action without the frames of a tap: no frame runs from here on, so the
    // answer is never delivered.
    w.object("WalletWindowMenu2")->getComponent<WalletWindowMenu2>()->btnCashOutEvent();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (s.withdrawals().empty() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    ASSERT_EQ(s.withdrawals().size(), 1u);
    EXPECT_TRUE(w.history().empty());
  }
  WalletLaunch w(dir.path(), s.options("WalletWindowMenu2"));
  ASSERT_TRUE(w.untilAnswered());
  EXPECT_EQ(PaidTiers::cashOut(w.eng()).GetCashOutData(6), 1);
  ASSERT_EQ(w.history().size(), 1u);
  EXPECT_FLOAT_EQ(w.history()[0].amount, -0.53f);
  EXPECT_EQ(s.withdrawals().size(), 1u);
}

// A first request the server answers "already paid" (the tier's amount or product was paid to
// the account by another request, as the share window's friendship tiers may once have been)
// took nothing: both variants show the server's words and change nothing.
TEST(WalletCashOut, AlreadyPaidToAFirstRequestShowsTheServersMessageAndChangesNothing) {
  struct Case {
    std::string variant;
    std::string tier;  // the card pressed
    std::string op;
    std::string goodsId;  // none for a gameCash tier, told by its amount
    float amount;
  } cases[] = {
      {"WalletWindowMenu", "TixianButton6", "gameCash", "", 30.f},
      {"WalletWindowMenu2", "TixianButton6", "userCash", "53001", 0.53f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    PayingServer s;
    TempDir dir;
    WalletLaunch w(dir.path(), s.options(c.variant));
    logIn(w.eng());
    giveBalance(w.eng(), 60.f);
    reachLevel1(w.eng());
    const ServerClient elsewhere(GameSettings::of(w.eng()));
    const std::string body = c.goodsId.empty() ? gameCashBody(w.eng(), c.amount) : userCashBody(w.eng(), c.amount, c.goodsId);
    std::string answer;
    elsewhere.post(c.op, body, [&](const std::string& t) { answer = t; });
    ASSERT_EQ(Json::parse(answer)["code"], 0) << answer;

    w.openWallet();
    w.tap(c.variant + "/Panel/" + c.tier);
    w.tap(c.variant + "/Panel/btnTixian");
    ASSERT_TRUE(w.untilAnswered());
    ASSERT_FALSE(w.tips.empty());
    EXPECT_EQ(w.tips.back(), "this cash-out was already paid to the account");
    EXPECT_FLOAT_EQ(w.data().getCash(), 60.f);
    EXPECT_EQ(PaidTiers::cashOut(w.eng()).GetCashOutData(6), 0);
    EXPECT_TRUE(w.history().empty());
    EXPECT_FALSE(CashOutOrder::pending(w.eng()));
    EXPECT_EQ(s.withdrawals().size(), 1u);
  }
}

// The e-mail variant checks the address before it sends it, and takes the amount from the
// balance, marks the tier and writes its history entry only when the server took the request.
TEST(WalletCashOut, TheEmailWalletSendsOnlyAPlainAddressAndDebitsOnlyOnSuccess) {
  PayingServer s;
  TempDir dir;
  WalletLaunch::Options offline = s.offline("WalletWindow_ie");
  const std::string ie = "WalletWindow_ie/Panel/";
  const std::string mail = ie + "EmailTipsWindow/Panel/";
  auto type = [](WalletLaunch& w, const std::string& address) {
    w.eng().activeScene().findIncludingInactive(std::string(WalletLaunch::Windows) + "WalletWindow_ie/Panel/EmailTipsWindow/Panel/emailInput")
        ->getComponent<engine::InputField>()
        ->setText(address);
  };
  {
    WalletLaunch w(dir.path(), offline);
    giveBalance(w.eng(), 2.f);
    w.openWallet();
    w.tap(ie + "btnTixian");
    ASSERT_TRUE(w.shown(mail));
    // The texts are Portuguese until the host tells the device's language.
    struct Case {
      std::string address;
      std::string tip;
    } cases[] = {
        {"", "Digite seu endereço de e-mail"},
        {"ana@example..com", "Digite um endereço de e-mail válido"},
        {"ana@example", "Digite um endereço de e-mail válido"},
        {std::string(19, 'a') + "@example.com", "O endereço de e-mail pode ter no máximo 30 caracteres"},  // 31
    };
    for (const Case& c : cases) {
      type(w, c.address);
      w.tap(mail + "btnConfirm");
      EXPECT_FALSE(WalletCashOut::of(w.eng()).busy()) << c.address;
      EXPECT_EQ(w.tips.back(), c.tip) << c.address;
    }
    // No answer: nothing is taken.
    type(w, "ana@example.com");
    w.tap(mail + "btnConfirm");
    ASSERT_TRUE(w.untilAnswered());
    EXPECT_EQ(w.tips.back(), "Falha no saque!");
    EXPECT_FLOAT_EQ(w.data().getCash(), 2.f);
    EXPECT_EQ(PaidTiers::email(w.eng()).GetCashOutData(0), 0);
    EXPECT_TRUE(w.history().empty());
  }
  {
    // The next launch sends the kept request (the same address) and it is taken.
    WalletLaunch w(dir.path(), s.options("WalletWindow_ie"));
    ASSERT_TRUE(w.untilAnswered());
    EXPECT_EQ(PaidTiers::email(w.eng()).GetCashOutData(0), 1);
    EXPECT_FLOAT_EQ(w.data().getCash(), 2.f - 0.53f);
    ASSERT_EQ(w.history().size(), 1u);
    EXPECT_FLOAT_EQ(w.data().getCash(), 2.f + historySum(w));
    w.openWallet();
    EXPECT_FALSE(w.shown(ie + "btnTixian"));
    EXPECT_TRUE(w.shown(ie + "lbTixianSuccen"));

    // The next tier through the window: the address exactly 30 characters long is sent whole.
    giveBalance(w.eng(), 10.f);
    w.tap(ie + "TixianButton1");
    w.tap(ie + "btnTixian");
    const std::string thirty = std::string(18, 'b') + "@example.com";
    type(w, thirty);
    w.tap(mail + "btnConfirm");
    ASSERT_TRUE(w.untilAnswered());
    EXPECT_TRUE(w.shown(ie + "EmailSuccenWindow"));
    EXPECT_EQ(PaidTiers::email(w.eng()).GetCashOutData(1), 1);
    EXPECT_FLOAT_EQ(w.data().getCash(), 12.f + historySum(w));
    const Json kept = s.emails();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0]["email"], "ana@example.com");
    EXPECT_EQ(kept[0]["amount"], 53);
    EXPECT_EQ(kept[1]["email"], thirty);
  }
}

// The e-mail request got no answer, and the address has since used up its requests of the day:
// the server turns the repeat away as too many, which to the game says nothing of whether the
// first one arrived. The order stays kept, nothing is taken or marked, and it goes out again
// later rather than being forgotten while the server may hold it.
TEST(WalletCashOut, ARepeatTurnedAwayByTheDailyRequestLimitIsKept) {
  PayingServer s;
  TempDir dir;
  WalletLaunch::Options offline = s.offline("WalletWindow_ie");
  const std::string ie = "WalletWindow_ie/Panel/";
  std::string body;
  {
    WalletLaunch w(dir.path(), offline);
    giveBalance(w.eng(), 2.f);
    w.openWallet();
    w.tap(ie + "btnTixian");
    w.object(ie + "EmailTipsWindow/Panel/emailInput")->getComponent<engine::InputField>()->setText("ana@example.com");
    w.tap(ie + "EmailTipsWindow/Panel/btnConfirm");
    ASSERT_TRUE(w.untilAnswered());
    std::optional<CashOutOrder> kept = CashOutOrder::pending(w.eng());
    ASSERT_TRUE(kept);
    body = kept->body;
  }
  // Meanwhile other orders to the address (other players') take its three of the day; the kept
  // one never reached the server.
  httplib::Client c("127.0.0.1", s.server.port());
  for (int i = 0; i < 3; ++i) {
    Json other = Json::parse(body);
    other["order_id"] = "other" + std::to_string(i);
    ASSERT_TRUE(c.Post("/api/game/userEmail", other.dump(), "application/json"));
  }
  ASSERT_EQ(s.emails().size(), 3u);

  WalletLaunch w(dir.path(), s.options("WalletWindow_ie"));
  ASSERT_TRUE(w.untilAnswered());
  ASSERT_TRUE(CashOutOrder::pending(w.eng())) << "the order is kept";
  EXPECT_EQ(CashOutOrder::pending(w.eng())->body, body);
  EXPECT_EQ(PaidTiers::email(w.eng()).GetCashOutData(0), 0);
  EXPECT_FLOAT_EQ(w.data().getCash(), 2.f);
  EXPECT_TRUE(w.history().empty());
  EXPECT_EQ(s.emails().size(), 3u);
}

// A tier the server holds back until more videos were watched: the video-progress window tells
// how many, and nothing is paid or recorded.
TEST(WalletCashOut, ATierThatNeedsMoreVideosOpensTheVideoProgressWindow) {
  PayingServer s;
  PayingServer::expectOk(s.server.admin({"tier", "set", "--op", "userCash", "--goods-id", "53001", "--amount", "53", "--need-videos", "10"}));
  PayingServer::expectOk(s.server.admin({"account", "set", "--openid", "o1", "--videos", "3"}));
  TempDir dir;
  WalletLaunch w(dir.path(), s.options("WalletWindowMenu2"));
  logIn(w.eng());
  giveBalance(w.eng(), 1.f);
  reachLevel1(w.eng());
  w.openWallet();
  w.tap(kMenu2 + "TixianButton6");
  w.tap(kMenu2 + "btnTixian");
  ASSERT_TRUE(w.untilAnswered());
  ASSERT_TRUE(w.shown("walletVideoTipsWindow"));
  EXPECT_EQ(w.text("walletVideoTipsWindow/Panel/lbTips"),
            "Assista a <color=#316E70>10 anúncios em vídeo</color> ao todo; até agora <color=#316E70>3</color>.");
  EXPECT_TRUE(w.history().empty());
  EXPECT_EQ(PaidTiers::cashOut(w.eng()).GetCashOutData(6), 0);
  EXPECT_FALSE(CashOutOrder::pending(w.eng()));
  w.tap("walletVideoTipsWindow/Panel/btnOk");
  EXPECT_FALSE(w.shown("walletVideoTipsWindow"));
}

// A success settles only the withdrawal it names: a misbehaving server's bare "code 0", or one
// that names another amount or product, is no answer and the order is kept to be sent again;
// the answers the game server gives (see the tests above) settle it.
TEST(WalletCashOut, ASuccessThatNamesNoPaymentKeepsTheOrder) {
  std::string answer;
  CaptureServer server([&](const httplib::Request&, httplib::Response& res) { res.set_content(answer, "application/json"); });
  struct Case {
    const char* op;
    const char* body;
    const char* answer;
    bool settles;
  } cases[] = {
      {"gameCash", R"({"openid":"o1","amount":53})", R"({"code":0})", false},
      {"gameCash", R"({"openid":"o1","amount":53})", R"({"code":0,"data":{}})", false},
      {"gameCash", R"({"openid":"o1","amount":53})", R"({"code":0,"data":{"id":7}})", false},
      {"gameCash", R"({"openid":"o1","amount":53})", R"({"code":0,"data":{"id":7,"amount":530}})", false},
      {"gameCash", R"({"openid":"o1","amount":53})", R"({"code":0,"data":{"id":"7","amount":53}})", false},
      {"gameCash", R"({"openid":"o1","amount":53})", R"({"code":0,"data":{"id":7,"amount":"53"}})", false},
      {"gameCash", R"({"openid":"o1","amount":53})", R"({"code":0,"data":{"id":7,"amount":53}})", true},
      {"userCash", R"({"openid":"o1","amount":53,"goods_id":"53001"})", R"({"code":0,"data":{"id":7,"amount":53}})", false},
      {"userCash", R"({"openid":"o1","amount":53,"goods_id":"53001"})",
       R"({"code":0,"data":{"id":7,"amount":53,"goods_id":"53002"}})", false},
      {"userCash", R"({"openid":"o1","amount":53,"goods_id":"53001"})",
       R"({"code":0,"data":{"id":7,"amount":53,"goods_id":"53001"}})", true},
      {"userEmail", R"({"email":"a@b.co","amount":53,"order_id":"x"})", R"({"code":0,"data":{}})", false},
      {"userEmail", R"({"email":"a@b.co","amount":53,"order_id":"x"})", R"({"code":0,"data":{"id":3,"amount":1}})", false},
      {"userEmail", R"({"email":"a@b.co","amount":53,"order_id":"x"})", R"({"code":0,"data":{"id":3}})", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.op) + " " + c.answer);
    TempDir dir;
    WalletLaunch w(dir.path(), {.variant = "WalletWindowMenu2", .netUrl = server.url("/api/game/")});
    answer = c.answer;
    CashOutOrder order{.op = c.op, .body = c.body, .tier = 6, .amount = 0.53f, .label = "Cash out", .debit = true};
    giveBalance(w.eng(), 1.f);
    std::optional<WalletCashOut::Outcome> outcome;
    ASSERT_TRUE(WalletCashOut::of(w.eng()).send(order, [&](const WalletCashOut::Result& r) { outcome = r.outcome; }));
    ASSERT_TRUE(w.untilAnswered());
    ASSERT_TRUE(outcome);
    EXPECT_EQ(*outcome, c.settles ? WalletCashOut::Outcome::Paid : WalletCashOut::Outcome::NoAnswer);
    EXPECT_EQ(PaidTiers::cashOut(w.eng()).GetCashOutData(6), c.settles ? 1 : 0);
    EXPECT_EQ(CashOutOrder::pending(w.eng()).has_value(), !c.settles);
    EXPECT_FLOAT_EQ(w.data().getCash(), c.settles ? 0.47f : 1.f);
    EXPECT_EQ(w.history().size(), c.settles ? 1u : 0u);
  }
}
