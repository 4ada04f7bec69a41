// The admin command's value readers: whole numbers typed as options, and the wallet-level table,
// the friendship table and the wallet's tier table that "tier import" turns into cash-out tiers.
// A number is in its range and reads back from its own decimal text; a table gives tiers the
// server can pay (whole cents from 1 up, each once) or is refused with a reason.
#include <set>
#include <stdexcept>

#include "fuzz/FuzzCheck.h"
#include "server/AdminValues.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzBytes in(data, size);
  if (in.byte() & 1) {
    const int64_t a = in.value<int64_t>(), b = in.value<int64_t>();
    const int64_t min = std::min(a, b), max = std::max(a, b);
    const std::string number(in.rest());
    if (const auto v = readWholeNumber(number, min, max)) {
      FUZZ_CHECK(*v >= min && *v <= max, number);
      FUZZ_CHECK(readWholeNumber(std::to_string(*v), min, max) == v, number);
      FUZZ_CHECK(number.find_first_not_of("-0123456789") == std::string::npos, number);
    }
    return 0;
  }
  const int kind = in.byte() % 3;
  const bool friendship = kind == 1;
  const std::string text(in.rest());
  try {
    const std::vector<CashTier> tiers = kind == 0   ? walletLevelTiers("G", text, "table")
                                        : kind == 1 ? friendshipTiers("G", text, "table")
                                                    : walletVariantTiers("G", text, "table");
    std::set<std::string> keys;
    for (const CashTier& t : tiers) {
      FUZZ_CHECK((t.op == "gameCash" || (kind == 2 && t.op == "userCash")) && t.game == "G" && t.needVideos == 0, text);
      FUZZ_CHECK(t.amount >= 1 && t.amount <= INT32_MAX, text);
      FUZZ_CHECK(t.op == "userCash" ? t.tier.find_first_not_of("0123456789") == std::string::npos
                                    : t.tier == std::to_string(t.amount),
                 text);
      FUZZ_CHECK(keys.insert(t.op + " " + t.tier).second, text);
      FUZZ_CHECK(t.friendship == friendship && t.friendLevel >= 0 && t.friendLevel <= INT32_MAX, text);
      FUZZ_CHECK(friendship || t.friendLevel == 0, text);
    }
  } catch (const std::runtime_error& e) {
    FUZZ_CHECK(std::string(e.what()).starts_with("table: "), text);
  }
  return 0;
}
