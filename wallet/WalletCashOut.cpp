#include "wallet/WalletCashOut.h"

#include <spdlog/spdlog.h>

#include "core/Names.h"
#include "economy/ServerClient.h"
#include "engine/Engine.h"

namespace {
constexpr int64_t kTooManyRequests = -8;
constexpr int64_t kAlreadyPaid = -15;

namespace field = names::wire::field;

// Why a success answer does not name the payment this order asked for, or "" when it does: the
// withdrawal's id, and the amount (and goods id) the request sent. The e-mail operation answers
// with the id of the filed request alone; an amount it gives must still match.
std::string unnamedPayment(const CashOutOrder& order, const nlohmann::json& data) {
  const auto id = data.find(field::kWithdrawalId);
  if (!data.is_object() || id == data.end() || !id->is_number_integer())
    return "it names no withdrawal id";
  const nlohmann::json sent = nlohmann::json::parse(order.body, nullptr, false);
  const auto sentAmount = sent.is_object() ? sent.find(field::kAmount) : sent.end();
  if (sentAmount == sent.end()) return "the order's request holds no amount";
  const auto amount = data.find(field::kAmount);
  if (amount == data.end()) {
    if (order.op != names::wire::op::kUserEmail) return "it names no amount";
  } else if (!amount->is_number_integer() || *amount != *sentAmount) {
    return "its amount " + amount->dump() + " is not the " + sentAmount->dump() + " asked for";
  }
  if (const auto goods = sent.find(field::kGoodsId); goods != sent.end()) {
    const auto answered = data.find(field::kGoodsId);
    if (answered == data.end() || *answered != *goods) return "it names another goods id";
  }
  return {};
}

}  // namespace

WalletCashOut& WalletCashOut::of(engine::Engine& engine) { return engine.services().get<WalletCashOut>(); }

bool WalletCashOut::send(CashOutOrder order, Done done) {
  if (inFlight_) return false;
  if (std::optional<CashOutOrder> left = CashOutOrder::pending(engine_)) {
    post(*left, std::move(done), true);
    return true;
  }
  order.keep(engine_);
  post(order, std::move(done), false);
  return true;
}

bool WalletCashOut::resume(Done done) {
  if (inFlight_) return false;
  std::optional<CashOutOrder> left = CashOutOrder::pending(engine_);
  if (!left) return false;
  post(*left, std::move(done), true);
  return true;
}

void WalletCashOut::post(const CashOutOrder& order, Done done, bool repeat) {
  inFlight_ = true;
  // The callbacks run on the main thread while the engine lives; the service lives as long.
  ServerClient::of(engine_).post(
      order.op, order.body,
      [this, order, done, repeat](const std::string& text) { answered(order, text, done, repeat); },
      [this, order, done, repeat] { answered(order, std::nullopt, done, repeat); });
}

void WalletCashOut::answered(const CashOutOrder& order, const std::optional<std::string>& text, const Done& done,
                             bool repeat) {
  inFlight_ = false;
  Result result;
  result.order = order;
  if (text) {
    auto read = readServerAnswer(*text);
    if (auto* answer = std::get_if<ServerAnswer>(&read)) {
      result.answer = *answer;
      // "Already paid" settles only the repeat of a request whose answer was lost: to a first
      // request it says the tier was paid by some other request, and this one took nothing.
      const bool paid = answer->code == 0 || (repeat && answer->code == kAlreadyPaid);
      result.outcome = paid ? Outcome::Paid : Outcome::Refused;
      // A success settles only the payment it names: one that names none (a server that
      // misbehaves) is no answer, and the order is kept to be sent again.
      if (answer->code == 0) {
        if (const std::string why = unnamedPayment(order, answer->data); !why.empty()) {
          spdlog::warn("{}: the cash-out answer reads as paid but {}; the order is kept", order.op, why);
          result.outcome = Outcome::NoAnswer;
        }
      }
      // The server's daily request limit turning a repeat away says nothing of the first
      // request, which it may have taken: the order is kept, to be sent again.
      if (repeat && answer->code == kTooManyRequests) {
        spdlog::warn("{}: the repeat of a cash-out was turned away ({}); the order is kept", order.op, answer->msg);
        result.outcome = Outcome::NoAnswer;
      }
    } else {
      spdlog::warn("{}: the cash-out answer is unusable ({}); the order is kept", order.op, std::get<std::string>(read));
    }
  }
  if (result.outcome == Outcome::Paid)
    order.settlePaid(engine_);
  else if (result.outcome == Outcome::Refused)
    CashOutOrder::drop(engine_);
  if (done) done(result);
}
