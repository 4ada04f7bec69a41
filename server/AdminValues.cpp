/*
 * Turns text from the admin tool into checked values: whole numbers for its options, and cash-out
 * tables into the tiers the server stores. The two JSON row tables go through cashRows, which
 * checks amounts and converts them to cents, while the wallet's own table is read by
 * readCashOutTiers. Bad tables throw with the origin in the message, and nothing here touches the
 * database.
 */
#include "server/AdminValues.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/CashCents.h"
#include "core/CashOutTiers.h"

std::optional<int64_t> readWholeNumber(std::string_view text, int64_t min, int64_t max) {
  int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be the number: "12x" stops before the end, " 12" and "+12" do not start
  // with a digit or minus, and a value beyond 64 bits sets ec.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v < min || v > max) return std::nullopt;
  return v;
}

namespace {

using Json = nlohmann::ordered_json;

// The rows of a cash-out table and what each cashes out, in cents as the client computes them:
// the amount as a 32-bit float times 100, to the nearest cent. Rows of no amount are left out.
struct TableRow {
  // The position in the table itself, counting rows left out, so error messages point at the right
  // row.
  std::size_t index;
  // Points into the parsed table, which the caller must keep alive while it uses the rows.
  const Json* row;
  int64_t cents;
};

std::vector<TableRow> cashRows(const Json& table, const std::string& origin) {
  // Text that failed to parse arrives as a discarded value, which is no array, so it ends here
  // too.
  if (!table.is_array()) throw std::runtime_error(origin + ": expected a JSON array of table rows");
  std::vector<TableRow> rows;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const Json& row = table[i];
    const auto tixian = row.is_object() ? row.find("tixian") : row.end();
    if (!row.is_object() || tixian == row.end() || !tixian->is_number() || !std::isfinite(tixian->get<double>()) ||
        tixian->get<double>() < 0 || tixian->get<double>() > 2e7)
      throw std::runtime_error(origin + ": row " + std::to_string(i) + " has no \"tixian\" amount from 0 to 20000000");
    const int64_t cents = centsOf(static_cast<float>(tixian->get<double>()));
    if (cents > 0) rows.push_back({i, &row, cents});
  }
  return rows;
}

}  // namespace

std::vector<CashTier> walletLevelTiers(const std::string& game, std::string_view text, const std::string& origin) {
  std::vector<CashTier> tiers;
  const Json table = Json::parse(text, nullptr, false);
  for (const TableRow& r : cashRows(table, origin)) {
    const std::string key = std::to_string(r.cents);
    // Rows with the same amount make one tier: 0.3, 0.5 and 0.3 dollars give "30" and "50".
    if (std::none_of(tiers.begin(), tiers.end(), [&](const CashTier& t) { return t.tier == key; }))
      tiers.push_back({game, "gameCash", key, r.cents, 0});
  }
  return tiers;
}

std::vector<CashTier> friendshipTiers(const std::string& game, std::string_view text, const std::string& origin) {
  std::vector<CashTier> tiers;
  std::vector<std::size_t> rowOf;
  const Json table = Json::parse(text, nullptr, false);
  for (const TableRow& r : cashRows(table, origin)) {
    const auto level = r.row->find("level");
    // A negative level is looked for only in signed values; the upper limit is compared unsigned,
    // so a huge number cannot wrap around and pass.
    if (level == r.row->end() || !level->is_number_integer() ||
        (!level->is_number_unsigned() && level->get<int64_t>() < 0) || level->get<uint64_t>() > uint64_t(INT32_MAX))
      throw std::runtime_error(origin + ": row " + std::to_string(r.index) + " has no friendship \"level\" from 0 to " +
                               std::to_string(INT32_MAX));
    const std::string key = std::to_string(r.cents);
    // Repeats are refused here, not merged, since each row may ask for a different level.
    for (std::size_t t = 0; t < tiers.size(); ++t)
      if (tiers[t].tier == key)
        throw std::runtime_error(origin + ": rows " + std::to_string(rowOf[t]) + " and " + std::to_string(r.index) +
                                 " both cash out " + key + " cents, which the server cannot tell apart");
    tiers.push_back({game, "gameCash", key, r.cents, 0, true, level->get<int64_t>()});
    rowOf.push_back(r.index);
  }
  return tiers;
}

std::vector<CashTier> walletVariantTiers(const std::string& game, std::string_view text, const std::string& origin) {
  auto read = readCashOutTiers(text);
  if (auto* why = std::get_if<std::string>(&read)) throw std::runtime_error(origin + ": " + *why);
  const CashOutTiers& table = std::get<CashOutTiers>(read);
  std::vector<CashTier> tiers;
  for (float amount : table.first) tiers.push_back({game, "gameCash", std::to_string(centsOf(amount)), centsOf(amount), 0});
  // These are keyed by product number, so two may share an amount.
  for (const CashOutTiers::UserCashTier& t : table.userCashTiers()) tiers.push_back({game, "userCash", t.goodsId, t.cents, 0});
  return tiers;
}
