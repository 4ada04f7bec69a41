/*
 * Reads the wallet tier table from JSON and derives the product numbers of the second variant.
 * Helpers throw on the first problem with the place in the table, and the reader turns that into
 * its returned text, so a caller gets a whole table or one reason.
 */
#include "core/CashOutTiers.h"

#include <nlohmann/json.hpp>

#include "core/CashCents.h"

using Json = nlohmann::json;

namespace {

constexpr int kGoodsIdBase = 83002;
constexpr int kFirstWorkTierGoodsId = 53001;

std::vector<float> amounts(const Json& list, const std::string& where) {
  if (!list.is_array()) throw std::runtime_error(where + " is not a list of amounts");
  std::vector<float> out;
  for (const Json& a : list) {
    // The cents test uses the float that is stored: 0.004 comes to 0 cents and is refused, 0.006
    // comes to 1 and passes.
    if (!a.is_number() || a.get<double>() > 1000000 || centsOf(a.get<float>()) < 1)
      throw std::runtime_error(where + " has an amount that is not a number from 0.01 to 1000000");
    out.push_back(a.get<float>());
  }
  return out;
}

// The result points into `j`, which must outlive it.
const Json& member(const Json& j, const char* key, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) throw std::runtime_error(where + " has no \"" + key + "\"");
  return *it;
}

}  // namespace

std::string CashOutTiers::goodsId(int tier, int firstWorkTier) {
  return std::to_string(tier == firstWorkTier ? kFirstWorkTierGoodsId : kGoodsIdBase + tier);
}

std::vector<CashOutTiers::UserCashTier> CashOutTiers::userCashTiers() const {
  std::vector<UserCashTier> out;
  // Basic tiers are not listed but still take up indexes. With 3 check-in and 2 basic tiers, the
  // first work tier is index 5 and gets 53001, the next is 6 and gets 83008.
  const int firstWork = int(signin.size() + basic.size());
  for (int i = 0; i < int(signin.size()); ++i) out.push_back({goodsId(i, firstWork), centsOf(signin[i])});
  for (int k = 0; k < int(work.size()); ++k) out.push_back({goodsId(firstWork + k, firstWork), centsOf(work[k])});
  return out;
}

std::variant<CashOutTiers, std::string> readCashOutTiers(std::string_view text) {
  // Malformed text gives a discarded value instead of an exception, and the object test below
  // refuses it.
  const Json j = Json::parse(text, nullptr, false);
  try {
    if (!j.is_object()) throw std::runtime_error("the table is not a JSON object");
    CashOutTiers t;
    t.first = amounts(member(j, "WalletWindowMenu", "the table"), "WalletWindowMenu");
    const Json& second = member(j, "WalletWindowMenu2", "the table");
    if (!second.is_object()) throw std::runtime_error("WalletWindowMenu2 is not an object");
    t.signin = amounts(member(second, "signin", "WalletWindowMenu2"), "WalletWindowMenu2.signin");
    t.basic = amounts(member(second, "basic", "WalletWindowMenu2"), "WalletWindowMenu2.basic");
    t.work = amounts(member(second, "work", "WalletWindowMenu2"), "WalletWindowMenu2.work");
    t.email = amounts(member(j, "WalletWindow_ie", "the table"), "WalletWindow_ie");
    // Compared in cents, because 0.531 and 0.533 are different floats but both 53 cents.
    for (std::size_t a = 0; a < t.first.size(); ++a)
      for (std::size_t b = a + 1; b < t.first.size(); ++b)
        if (centsOf(t.first[a]) == centsOf(t.first[b]))
          throw std::runtime_error("WalletWindowMenu tiers " + std::to_string(a) + " and " + std::to_string(b) +
                                   " have the same amount, which the server cannot tell apart");
    return t;
  } catch (const std::exception& e) {
    return std::string(e.what());
  }
}
