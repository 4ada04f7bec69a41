// The e-mail wallet of two players on two data folders against one real server: the server
// tells one player's retry from another player's request to the same address.
#include <gtest/gtest.h>

#include <set>

#include "economy/PaidTiers.h"
#include "engine/ui/InputField.h"
#include "tests/server/ServerProcess.h"
#include "tests/support/TempDir.h"
#include "tests/wallet/WalletLaunch.h"
#include "wallet/WalletWindow_ie.h"

namespace {

using Json = nlohmann::json;

const std::string kIe = "WalletWindow_ie/Panel/";
constexpr const char* kAddress = "family@example.com";

// The e-mail window of the first tier open with the address typed in, on a balance of $2.
void typeAddress(WalletLaunch& w) {
  Player::of(w.eng()).addCash(2.f);
  w.openWallet();
  w.tap(kIe + "btnTixian");
  ASSERT_TRUE(w.shown(kIe + "EmailTipsWindow"));
  w.object(kIe + "EmailTipsWindow/Panel/emailInput")->getComponent<engine::InputField>()->setText(kAddress);
}

// Paid once: the tier's flag, $0.53 off the balance and one history entry.
void expectPaidOnce(WalletLaunch& w) {
  EXPECT_EQ(PaidTiers::email(w.eng()).GetCashOutData(0), 1);
  EXPECT_FLOAT_EQ(w.data().getCash(), 2.f - 0.53f);
  ASSERT_EQ(w.history().size(), 1u);
  EXPECT_FLOAT_EQ(w.history()[0].amount, -0.53f);
}

}  // namespace

TEST(WalletEmailPlayers, ARetryIsAlreadyPaidButAnotherPlayerWithTheSameAddressIsARequestOfHisOwn) {
  ServerProcess server;
  const WalletLaunch::Options options{.variant = "WalletWindow_ie", .netUrl = server.baseUrl(),
                                      .signingKey = server.secrets().signingKey};
  auto emails = [&] { return Json::parse(server.admin({"emails"}).out); };
  TempDir ana, bruno;
  {
    // Ana's request reaches the server, but the game ends before its answer is read.
    WalletLaunch w(ana.path(), options);
    typeAddress(w);
    w.object("WalletWindow_ie")->getComponent<WalletWindow_ie>()->ConfirmEmail();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (emails().empty() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    ASSERT_EQ(emails().size(), 1u);
    EXPECT_TRUE(w.history().empty());
  }
  {
    // Her next start sends the same order again: "already asked for", which settles it as paid.
    WalletLaunch w(ana.path(), options);
    ASSERT_TRUE(w.untilAnswered());
    expectPaidOnce(w);
    EXPECT_EQ(emails().size(), 1u);
  }
  {
    // Bruno types the same address for the same tier: the server files his request too.
    WalletLaunch w(bruno.path(), options);
    typeAddress(w);
    w.tap(kIe + "EmailTipsWindow/Panel/btnConfirm");
    ASSERT_TRUE(w.untilAnswered());
    EXPECT_TRUE(w.shown(kIe + "EmailSuccenWindow"));
    expectPaidOnce(w);
  }
  const Json kept = emails();
  ASSERT_EQ(kept.size(), 2u);
  std::set<std::string> orders;
  for (const Json& e : kept) {
    EXPECT_EQ(e["email"], kAddress);
    EXPECT_EQ(e["amount"], 53);
    EXPECT_EQ(e["order_id"].get<std::string>().size(), 32u);
    orders.insert(e["order_id"].get<std::string>());
  }
  EXPECT_EQ(orders.size(), 2u);
}
