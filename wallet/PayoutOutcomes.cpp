#include "wallet/PayoutOutcomes.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/GameSettings.h"
#include "core/Names.h"
#include "core/Texts.h"
#include "economy/Player.h"
#include "economy/ServerAnswer.h"
#include "economy/ServerClient.h"
#include "economy/WalletHistory.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "wallet/WalletWindows.h"

namespace {

using Json = nlohmann::json;
namespace field = names::wire::field;

constexpr const char* kEmail = "email";
constexpr const char* kOrderId = "order_id";
constexpr const char* kAmount = "amount";
constexpr const char* kDebit = "debit";
// At most this many bytes of the operator's words go into the tip.
constexpr std::size_t kMaxNoteBytes = 80;
// The history entries' types, which the text tables show in the player's language.
constexpr const char* kPaidLabel = "Cash out paid";
constexpr const char* kRefusedLabel = "Cash out refused";

std::vector<FiledPayout> readFiled(engine::Engine& engine) {
  const Json j = Json::parse(engine.prefs().getString(names::prefs::kFiledPayouts), nullptr, false);
  std::vector<FiledPayout> out;
  if (!j.is_array()) return out;
  for (const Json& e : j) {
    // An entry of the wrong shape cannot be asked about; the others still are.
    if (!e.is_object() || !e.value(kEmail, Json()).is_string() || !e.value(kOrderId, Json()).is_string() ||
        !e.value(kAmount, Json()).is_number())
      continue;
    out.push_back({e[kEmail].get<std::string>(), e[kOrderId].get<std::string>(), e[kAmount].get<float>(),
                   e.value(kDebit, false)});
  }
  return out;
}

void writeFiled(engine::Engine& engine, const std::vector<FiledPayout>& list) {
  Json j = Json::array();
  for (const FiledPayout& p : list)
    j.push_back({{kEmail, p.email}, {kOrderId, p.orderId}, {kAmount, p.amount}, {kDebit, p.debit}});
  engine.prefs().setString(names::prefs::kFiledPayouts, j.dump());
}

// The start of text that fits, cut between UTF-8 characters.
std::string shortened(const std::string& text) {
  if (text.size() <= kMaxNoteBytes) return text;
  std::size_t end = kMaxNoteBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end) + "…";
}

std::string stateBody(engine::Engine& engine, const FiledPayout& p) {
  Json j;
  j[field::kGame] = GameSettings::of(engine).myPlatformData.game;
  j[field::kOs] = 0;
  j[field::kEmail] = p.email;
  j[field::kOrderId] = p.orderId;
  return j.dump();
}

}  // namespace

void rememberFiledPayout(engine::Engine& engine, const std::string& body, float amount, bool debit) {
  const Json j = Json::parse(body, nullptr, false);
  if (!j.is_object() || !j.value(field::kEmail, Json()).is_string() || !j.value(field::kOrderId, Json()).is_string())
    return;  // a request without an order id cannot be asked about
  std::vector<FiledPayout> list = readFiled(engine);
  const std::string orderId = j[field::kOrderId].get<std::string>();
  for (const FiledPayout& p : list)
    if (p.orderId == orderId) return;
  list.push_back({j[field::kEmail].get<std::string>(), orderId, amount, debit});
  writeFiled(engine, list);
}

std::vector<FiledPayout> filedPayouts(engine::Engine& engine) { return readFiled(engine); }

void askPayoutOutcomes(engine::Engine& engine) {
  for (const FiledPayout& p : readFiled(engine)) {
    const std::string orderId = p.orderId;
    ServerClient::of(engine).post(names::wire::op::kUserEmailState, stateBody(engine, p),
                                  [&engine, orderId](std::string text) { takePayoutOutcome(engine, orderId, text); });
  }
}

void takePayoutOutcome(engine::Engine& engine, const std::string& orderId, const std::string& answerText) {
  const auto parsed = readServerAnswer(answerText);
  const ServerAnswer* answer = std::get_if<ServerAnswer>(&parsed);
  if (!answer || answer->code != 0 || !answer->data.is_object()) return;
  const std::string status = answer->data.value(field::kPayoutStatus, std::string());
  if (status != "paid" && status != "refused") return;
  std::vector<FiledPayout> list = readFiled(engine);
  const auto it = std::find_if(list.begin(), list.end(), [&](const FiledPayout& p) { return p.orderId == orderId; });
  if (it == list.end()) return;  // taken already, from an answer before
  const FiledPayout payout = *it;
  list.erase(it);
  const std::string when = engine::Clock::dateTime(engine.clock().now());
  const bool paid = status == "paid";
  const std::string label = paid ? kPaidLabel : kRefusedLabel;
  engine.prefs().transaction([&] {
    // The amount of a refused payout goes back where filing took it from.
    WalletHistory::of(engine).addWalletData({paid ? 0.f : payout.amount, label, when});
    if (!paid && payout.debit) Player::of(engine).addCash(payout.amount);
    writeFiled(engine, list);
  });
  // The history row has room for the outcome only; the operator's reference or reason is told
  // once, as a tip.
  const std::string note = answer->data.value(paid ? field::kReference : field::kReason, std::string());
  const std::string shown = Texts::of(engine).inLanguage(label);
  walletTip(engine, note.empty() ? shown : shown + ": " + shortened(note));
  spdlog::info("the e-mail payout {} was {}", orderId, status);
}
