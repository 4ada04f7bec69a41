// What became of the e-mail payouts the game filed: an operator pays or refuses them on the
// server, and the game learns it at its next contact and writes it into the wallet history.
#include <gtest/gtest.h>

#include "engine/Prefs.h"
#include "engine/ui/InputField.h"
#include "tests/server/ServerProcess.h"
#include "tests/support/TempDir.h"
#include "tests/wallet/WalletLaunch.h"
#include "wallet/PayoutOutcomes.h"

namespace {

const std::string kIe = "WalletWindow_ie/Panel/";

void fileEmailPayout(WalletLaunch& w, const std::string& tierButton, const std::string& address) {
  w.openWallet();
  w.tap(kIe + tierButton);
  w.tap(kIe + "btnTixian");
  w.eng()
      .activeScene()
      .findIncludingInactive(std::string(WalletLaunch::Windows) + kIe + "EmailTipsWindow/Panel/emailInput")
      ->getComponent<engine::InputField>()
      ->setText(address);
  w.tap(kIe + "EmailTipsWindow/Panel/btnConfirm");
  ASSERT_TRUE(w.untilAnswered());
  w.tap(kIe + "EmailSuccenWindow/Panel/btnOk");
}

}  // namespace

// Two payouts filed; the game closes; an operator pays one and refuses the other. At the next
// launch the game asks, writes both outcomes into the history once, gives the refused amount
// back, and asks about neither again.
TEST(PayoutOutcomes, APaidAndARefusedPayoutReachTheHistoryAtTheNextContact) {
  ServerProcess server;
  TempDir dir;
  const WalletLaunch::Options options{.variant = "WalletWindow_ie", .netUrl = server.baseUrl(),
                                      .signingKey = server.secrets().signingKey};
  float afterFiling = 0;
  {
    WalletLaunch w(dir.path(), options);
    Player::of(w.eng()).addCash(12.f);
    fileEmailPayout(w, "TixianButton0", "ana@example.com");
    fileEmailPayout(w, "TixianButton1", "bea@example.com");
    ASSERT_EQ(filedPayouts(w.eng()).size(), 2u);
    ASSERT_EQ(w.history().size(), 2u);
    afterFiling = w.data().getCash();
    EXPECT_LT(afterFiling, 12.f);
  }
  const nlohmann::json emails = nlohmann::json::parse(server.admin({"emails"}).out);
  ASSERT_EQ(emails.size(), 2u);
  EXPECT_EQ(emails[0]["status"], "filed");
  ASSERT_EQ(server.admin({"payout", "pay", "--id", "1", "--reference", "PP-4711"}).exitCode, 0);
  ASSERT_EQ(server.admin({"payout", "refuse", "--id", "2", "--reason", "the address bounced"}).exitCode, 0);

  WalletLaunch w(dir.path(), options);
  ASSERT_EQ(filedPayouts(w.eng()).size(), 2u) << "kept over the restart";
  askPayoutOutcomes(w.eng());
  ASSERT_TRUE(w.runUntil([&] { return filedPayouts(w.eng()).empty(); }, std::chrono::seconds(30)));
  ASSERT_GE(w.tips.size(), 2u);
  EXPECT_EQ(w.tips[w.tips.size() - 2], "Saque pago: PP-4711");
  EXPECT_EQ(w.tips.back(), "Saque recusado: the address bounced");
  const std::vector<WalletEntry>& h = w.history();
  ASSERT_EQ(h.size(), 4u);
  const float refused = -h[1].amount;
  EXPECT_FLOAT_EQ(refused, 10.f) << "the second tier";
  EXPECT_EQ(h[2].label, "Cash out paid");
  EXPECT_FLOAT_EQ(h[2].amount, 0.f);
  EXPECT_EQ(h[3].label, "Cash out refused");
  EXPECT_FLOAT_EQ(h[3].amount, refused);
  EXPECT_FLOAT_EQ(w.data().getCash(), afterFiling + refused);
  w.openWallet();
  w.tap(kIe + "btnHistory");
  ASSERT_TRUE(w.shown("walletDataWindow"));
  // The texts are Portuguese until the host tells the device's language.
  EXPECT_EQ(w.text("walletDataWindow/Panel/List/WalletDataItem2/lbType"), "Saque pago");
  EXPECT_EQ(w.text("walletDataWindow/Panel/List/WalletDataItem3/lbType"), "Saque recusado");
  EXPECT_EQ(w.text("walletDataWindow/Panel/List/WalletDataItem3/lbCash"), "+$10.00");

  // Asked again, nothing more comes: the decided ones are forgotten.
  askPayoutOutcomes(w.eng());
  w.run(30);
  EXPECT_EQ(w.history().size(), 4u);
  EXPECT_FLOAT_EQ(w.data().getCash(), afterFiling + refused);
}

// Answers that decide nothing leave the payout to be asked about again and change nothing:
// one still waiting, one the server does not know, refusals and texts that are no answer.
TEST(PayoutOutcomes, AnswersThatDecideNothingKeepThePayout) {
  TempDir dir;
  WalletLaunch w(dir.path(), {.variant = "WalletWindow_ie"});
  w.eng().prefs().transaction([&] {
    rememberFiledPayout(w.eng(), R"({"game":"Pellaro","os":0,"email":"ana@example.com","amount":53,"order_id":"ab12"})",
                        0.53f, true);
    // A body without an order id cannot be asked about and is not kept.
    rememberFiledPayout(w.eng(), R"({"game":"Pellaro","os":0,"email":"ana@example.com"})", 1.f, true);
  });
  ASSERT_EQ(filedPayouts(w.eng()).size(), 1u);
  const float cash = w.data().getCash();
  for (const char* answer : {
           R"({"code":0,"msg":"success","data":{"order_id":"ab12","amount":53,"status":"filed"}})",
           R"({"code":-22,"msg":"there is no such payout request","data":null})",
           R"({"code":0,"msg":"success","data":{"status":"lost"}})",
           R"({"code":0,"msg":"success","data":["paid"]})",
           "not json",
           "",
       }) {
    takePayoutOutcome(w.eng(), "ab12", answer);
    EXPECT_EQ(filedPayouts(w.eng()).size(), 1u) << answer;
  }
  // A decision about another order leaves this one alone.
  takePayoutOutcome(w.eng(), "zz99", R"({"code":0,"msg":"success","data":{"status":"refused","reason":"x"}})");
  EXPECT_EQ(filedPayouts(w.eng()).size(), 1u);
  EXPECT_TRUE(w.history().empty());
  EXPECT_FLOAT_EQ(w.data().getCash(), cash);
}
