#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "core/CashCents.h"
#include "core/CashOutTiers.h"
#include "tests/app/ClientConfig.h"
#include "tests/app/RunPellaro.h"
#include "tests/server/ServerProcess.h"
#include "tests/support/TempDir.h"

// Days of autoplay from a fresh folder against the server with its tiers as `./run play` sets
// them up, in each wallet variant: the player the autoplay plays cashes out what it can, and
// what the server paid, what the game recorded and the balance agree.
// (scripts/wallet-days.sh runs the same for longer days.)

namespace {

using Json = nlohmann::json;

Json stored(const Json& prefs, const char* key, const char* empty) {
  return Json::parse(prefs.value(key, std::string(empty)));
}

struct Variant {
  const char* name;
  const char* flagsKey;
  std::vector<float> amounts;                // by tier
  std::function<bool(int)> debits;           // whether a tier's cash-out leaves the balance
  std::function<Json(int, int64_t)> record;  // the server record's key of a tier
  int checkInTier = -1;                      // paid after two days' check-ins in the wallet
};

std::vector<Variant> variants() {
  const std::string text = fileText(std::string(PELLARO_SOURCE_RESOURCES) + "/Wallet/cashOutTiers.json");
  const CashOutTiers t = std::get<CashOutTiers>(readCashOutTiers(text));
  std::vector<float> second = t.signin;
  second.insert(second.end(), t.basic.begin(), t.basic.end());
  second.insert(second.end(), t.work.begin(), t.work.end());
  const int firstWork = int(t.signin.size() + t.basic.size());
  const int n = int(t.first.size());
  return {
      // The first variant's daily, newcomer and last tiers come out of the balance (the work
      // system is on); its tiers are told apart by amount.
      {"WalletWindowMenu", "ktGame_VELKO_UserData_TixianDemoData", t.first,
       [n](int tier) { return tier < 3 || tier >= n - 2; }, [](int, int64_t cents) { return Json(std::to_string(cents)); }},
      // The second leaves the balance; its tiers go by product number.
      {"WalletWindowMenu2", "ktGame_VELKO_UserData_TixianDemoData", second, [](int) { return false; },
       [firstWork](int tier, int64_t) { return Json(CashOutTiers::goodsId(tier, firstWork)); }, 0},
      // The e-mail variant takes every tier from the balance; its requests carry the amount.
      {"WalletWindow_ie", "ktGame_VELKO_UserData_IECashOut", t.email, [](int) { return true; },
       [](int, int64_t cents) { return Json(cents); }},
  };
}

class WalletDaysApp : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(WalletDaysApp, ThreeDaysOfAutoplayCashOutOncePerPaidFlagAndKeepTheVariantsBalance) {
  const Variant v = variants()[std::size_t(GetParam())];
  SCOPED_TRACE(v.name);
  ServerProcess server;
  const std::string resources = PELLARO_SOURCE_RESOURCES;
  ASSERT_EQ(server.admin({"tier", "import", "--wallet", "--file", resources + "/Wallet/cashOutTiers.json"}).exitCode, 0);
  ASSERT_EQ(server.admin({"tier", "import", "--friendship", "--file", resources + "/Social/shareTixian.json"}).exitCode, 0);
  TempDir data, config;
  const std::filesystem::path configFile = clientConfig(server, config.path());
  Json settings = Json::parse(fileText(configFile));
  settings["wallet_variant"] = v.name;
  std::ofstream(configFile) << settings.dump();

  for (const char* day : {"2027-01-10", "2027-01-11", "2027-01-12"}) {
    SCOPED_TRACE(day);
    const std::string at = std::string(day) + " 09:00:00";
    ASSERT_EQ(server.admin({"clock", "set", at}).exitCode, 0);
    const Outcome r = pellaro("--headless --autoplay --host-video success --frames 20000 --now '" + at + "' --config " +
                              quoted(configFile) + " " + dirArg(data));
    ASSERT_EQ(r.status, 0) << r.out;
    const Json summary = Json::parse(r.out.substr(r.out.rfind("\n{") + 1));
    EXPECT_TRUE(summary["stalls"].empty()) << summary.dump();
  }

  const Json prefs = Json::parse(pellaro("prefs dump " + dirArg(data)).out);
  const Json user = stored(prefs, "ktGame_VELKO_UserData", "{}");
  const Json history = stored(prefs, "ktGame_VELKO_UserData_WalletDataList", "[]");
  const Json flags = stored(prefs, v.flagsKey, "[]");
  const Json records =
      Json::parse(std::string(v.name) == "WalletWindow_ie"
                      ? server.admin({"emails"}).out
                      : server.admin({"withdrawals", "--openid", user["myUseInfo"]["openid"].get<std::string>()}).out);
  const bool kept = prefs.contains("ktGame_VELKO_UserData_CashOutOrder");

  double credits = 0, debited = 0;
  std::multiset<int64_t> cashOuts, paidCents;
  for (const Json& e : history) {
    const double amount = e.value("cashNum", 0.0);
    if (amount > 0) credits += amount;
    if (amount < 0) cashOuts.insert(centsOf(-amount));
  }
  std::set<Json> paidKeys;
  for (std::size_t tier = 0; tier < flags.size(); ++tier) {
    if (flags[tier].value("ID", 0) != 1) continue;
    ASSERT_LT(tier, v.amounts.size());
    const int64_t cents = centsOf(v.amounts[tier]);
    paidCents.insert(cents);
    paidKeys.insert(v.record(int(tier), cents));
    if (v.debits(int(tier))) debited += v.amounts[tier];
  }
  std::multiset<Json> recordKeys;
  for (const Json& r : records) recordKeys.insert(std::string(v.name) == "WalletWindow_ie" ? r["amount"] : r["tier"]);

  EXPECT_GE(paidKeys.size(), 1u) << "no tier cashed out in three days";
  if (v.checkInTier >= 0) EXPECT_EQ(flags[std::size_t(v.checkInTier)].value("ID", 0), 1) << flags.dump();
  // One server record per paid flag (an order still kept may have reached the server), and
  // one history entry of its amount.
  EXPECT_EQ(recordKeys.size(), std::set<Json>(recordKeys.begin(), recordKeys.end()).size()) << records.dump();
  for (const Json& key : paidKeys) EXPECT_EQ(recordKeys.count(key), 1u) << key << " " << records.dump();
  EXPECT_LE(recordKeys.size(), paidKeys.size() + (kept ? 1 : 0)) << records.dump();
  EXPECT_EQ(cashOuts, paidCents);
  EXPECT_NEAR(user.value("cash", -1.0), credits - debited, 0.002 * double(history.size()));
}

INSTANTIATE_TEST_SUITE_P(Variants, WalletDaysApp, ::testing::Values(0, 1, 2), [](const auto& info) {
  return std::string(variants()[std::size_t(info.param)].name);
});
