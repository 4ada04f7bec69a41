#pragma once
#include <optional>
#include <string>

namespace engine {
class Engine;
}

// One cash-out asked of the game server, kept in the preference store from just before its
// request is sent until its answer is settled. A game killed or cut off between the request and
// the answer finds it again and sends the same request once more: the server pays a tier once
// and answers a repeat as already paid, which settles the order as a success would, so the tier
// is neither paid twice nor lost.
struct CashOutOrder {
  enum class Flags { CashOut, Email };  // which paid-tier flags the tier belongs to

  std::string op;       // "gameCash", "userCash" or "userEmail"
  std::string body;     // the request exactly as sent (a repeat sends the same bytes)
  Flags flags = Flags::CashOut;
  int tier = 0;
  float amount = 0;     // dollars
  std::string label;    // the history entry's type
  bool debit = false;   // whether the amount also leaves the balance

  // The order waiting for its answer, if any. A stored order of the wrong shape is dropped
  // (with a warning): it cannot be sent again, and the server's records still hold what it paid.
  static std::optional<CashOutOrder> pending(engine::Engine& engine);
  // Keeps this order as the pending one.
  void keep(engine::Engine& engine) const;
  static void drop(engine::Engine& engine);

  // The server paid it (or had paid it before): the tier's flag, the history entry "-amount"
  // and, when the order debits, the balance, written in one preference transaction that also
  // drops the pending order.
  void settlePaid(engine::Engine& engine) const;

  // Whether this tier's flag says it was paid.
  bool paidBefore(engine::Engine& engine) const;
};

// The request bodies, keys in the order the server's operations list them; amounts in whole
// cents to the nearest cent. Each e-mail body carries an order id of its own ("order_id").
std::string gameCashBody(engine::Engine& engine, float amount);
std::string userCashBody(engine::Engine& engine, float amount, const std::string& goodsId);
std::string userEmailBody(engine::Engine& engine, float amount, const std::string& email);
