#pragma once
#include <optional>

#include "core/CallBack.h"
#include "economy/ServerAnswer.h"
#include "wallet/CashOutOrder.h"

namespace engine {
class Engine;
}

// The engine's one way to send a cash-out: the order is kept before its request leaves, one
// request at a time (a second tap while one is in flight sends nothing), and the answer
// settles it on the main thread between frames, whether or not the window that asked is still
// there. A success, or the server's "already paid" for a repeat, pays the order; a refusal
// (the server's "already paid" to a first request among them) drops it, except the daily
// request limit's refusal of a repeat; no answer (no connection, a timeout, an empty or
// unreadable text) keeps it, to be sent again as it was.
class WalletCashOut {
 public:
  enum class Outcome { Paid, NoAnswer, Refused };
  struct Result {
    Outcome outcome = Outcome::NoAnswer;
    ServerAnswer answer;  // for Paid and Refused
    CashOutOrder order;
  };
  using Done = CallBack<const Result&>;

  static WalletCashOut& of(engine::Engine& engine);
  explicit WalletCashOut(engine::Engine& engine) : engine_(engine) {}

  bool busy() const { return inFlight_; }
  // Sends the order; false when nothing was sent because a request is in flight. An order left
  // from before (its answer never came) goes first, in its place: done then tells of that one.
  bool send(CashOutOrder order, Done done);
  // Sends the order left from before, if any and none is in flight.
  bool resume(Done done);

 private:
  // repeat: the order was sent before (its answer never came).
  void post(const CashOutOrder& order, Done done, bool repeat);
  void answered(const CashOutOrder& order, const std::optional<std::string>& text, const Done& done, bool repeat);

  engine::Engine& engine_;
  bool inFlight_ = false;
};
