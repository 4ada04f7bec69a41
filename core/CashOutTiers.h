#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The wallet variants' tier amounts in dollars, in tier order, as one table (the resource
// "Wallet/cashOutTiers") that the wallet windows show and the server's tier import lists, so
// the server pays exactly the tiers the game can ask for.
struct CashOutTiers {
  std::vector<float> first;                 // WalletWindowMenu: gameCash, told apart by amount
  std::vector<float> signin, basic, work;   // WalletWindowMenu2: userCash, by product number
  std::vector<float> email;                 // WalletWindow_ie: userEmail

  static constexpr const char* kResource = "Wallet/cashOutTiers";

  // The product number the second variant sends for a tier: 83002 + the tier's index, but
  // 53001 for the first wallet-level tier.
  static std::string goodsId(int tier, int firstWorkTier);

  struct UserCashTier {
    std::string goodsId;
    int64_t cents;
  };
  // The userCash tiers the second variant can ask for: its check-in and wallet-level tiers
  // (a basic tier is never asked for).
  std::vector<UserCashTier> userCashTiers() const;
};

// The table from its JSON text, or what is wrong with it. Every amount is a number from 0.01 to
// 1000000 dollars (to the nearest cent); the first variant's amounts differ in whole cents.
std::variant<CashOutTiers, std::string> readCashOutTiers(std::string_view text);
