#pragma once
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

// The cash-out that every place naming "the next cash-out" names: its tier's amount and what it
// still needs, as the wallet would refuse it ("Check in 2 days"), in the player's language.
struct NextCashOut {
  int tier = -1;
  float amount = 0;
  std::string condition;  // empty: it can be asked for now
  bool balanceShort = false;  // the balance has not reached the amount yet (the condition says so)
  bool ready() const { return condition.empty(); }

  // The wallet answers while its windows exist; the top bar's button sits below the wallet and
  // asks through here. None without a wallet or an unpaid tier.
  struct Source {
    std::function<std::optional<NextCashOut>()> pick;
  };
  static Source& source(engine::Engine& engine);
  static std::optional<NextCashOut> of(engine::Engine& engine);
};
