#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/GameStore.h"

// The values the admin command reads from its options and files, as pure readers.

// A whole number in decimal within [min, max]; nothing for any other text (CLI11 alone would
// take "0x10" and cap what overflows at the largest 64-bit number).
std::optional<int64_t> readWholeNumber(std::string_view text, int64_t min, int64_t max);

// The game's wallet-level table: every row whose "tixian" (dollars) is above zero unlocks a
// cash-out of that amount, sent as gameCash, in cents as the client computes them (the amount as
// its 32-bit float, to the nearest cent). Throws std::runtime_error naming origin and the row
// when the text is not such a table.
std::vector<CashTier> walletLevelTiers(const std::string& game, std::string_view text, const std::string& origin);

// The share window's friendship table: rows with the friendship "level" a tier needs and its
// "tixian" amount, read as the wallet-level table's; each row a friendship tier, and no two of
// one amount. Throws std::runtime_error naming origin and the row otherwise.
std::vector<CashTier> friendshipTiers(const std::string& game, std::string_view text, const std::string& origin);

// The game's wallet tier table (resources/Wallet/cashOutTiers.json): the tiers its wallet
// variants can ask for, the first variant's as gameCash tiers by amount and the second's as
// userCash tiers by product number. Throws std::runtime_error naming origin otherwise.
std::vector<CashTier> walletVariantTiers(const std::string& game, std::string_view text, const std::string& origin);
