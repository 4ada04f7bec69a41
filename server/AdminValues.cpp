#include "server/AdminValues.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/CashCents.h"

std::optional<int64_t> readWholeNumber(std::string_view text, int64_t min, int64_t max) {
  int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v < min || v > max) return std::nullopt;
  return v;
}

// Cents come out as the client computes them: the amount as a 32-bit float times 100, cut
// toward zero.
std::vector<CashTier> walletLevelTiers(const std::string& game, std::string_view text, const std::string& origin) {
  using Json = nlohmann::ordered_json;
  const Json table = Json::parse(text, nullptr, false);
  if (!table.is_array()) throw std::runtime_error(origin + ": expected a JSON array of table rows");
  std::vector<CashTier> tiers;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const Json& row = table[i];
    const auto tixian = row.is_object() ? row.find("tixian") : row.end();
    if (!row.is_object() || tixian == row.end() || !tixian->is_number() || !std::isfinite(tixian->get<double>()) ||
        tixian->get<double>() < 0 || tixian->get<double>() > 2e7)
      throw std::runtime_error(origin + ": row " + std::to_string(i) + " has no \"tixian\" amount from 0 to 20000000");
    const int64_t cents = centsOf(static_cast<float>(tixian->get<double>()));
    if (cents <= 0) continue;
    const std::string key = std::to_string(cents);
    if (std::none_of(tiers.begin(), tiers.end(), [&](const CashTier& t) { return t.tier == key; }))
      tiers.push_back({game, "gameCash", key, cents, 0});
  }
  return tiers;
}
