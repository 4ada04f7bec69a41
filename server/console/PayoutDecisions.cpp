#include "server/console/PayoutDecisions.h"

#include <nlohmann/json.hpp>

#include "server/GameStore.h"
#include "server/console/ConsoleStore.h"

namespace {

using Json = nlohmann::ordered_json;

Json decisionJson(const EmailRequest& r) {
  Json j;
  j["status"] = r.status;
  if (!r.decidedBy.empty()) j["decided_by"] = r.decidedBy;
  if (!r.reference.empty()) j["reference"] = r.reference;
  if (!r.reason.empty()) j["reason"] = r.reason;
  return j;
}

// The refusal's own part of the transaction: the amount asked for goes back where it was taken.
void giveBackRefused(GameStore::Tx& tx, const EmailRequest& request) {
  (void)tx;
  (void)request;
  // LEDGER REVERSAL: once the account ledger exists, credit request.amount back to the
  // account the request debited when it was filed (the request's game and openid; one
  // "ledger" row of its own, keyed by the request's id so a retried transaction adds it
  // once), here, inside this same transaction. Until then a request debits nothing on the
  // server, and the game gives the amount back in its own wallet when it learns of the refusal.
}

std::string dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

PayoutDecisionResult decidePayout(GameStore& store, const PayoutDecision& d, int64_t nowMs) {
  using Outcome = PayoutDecisionResult::Outcome;
  if (d.note.empty() || d.note.size() > kMaxDecisionNoteBytes)
    return {Outcome::BadNote, "", "",
            std::string(d.pay ? "a payment needs its reference" : "a refusal needs its reason") + " (1 to " +
                std::to_string(kMaxDecisionNoteBytes) + " bytes)"};
  const std::string status = d.pay ? "paid" : "refused";
  return store.write([&](GameStore::Tx& tx) -> PayoutDecisionResult {
    ConsoleTx console(tx);
    const std::optional<EmailRequest> before = tx.emailRequest(d.id);
    if (!before) return {Outcome::NoSuchRequest, "", "", "there is no payout request " + std::to_string(d.id)};
    if (!console.decideEmailRequest(d.id, status, d.operatorName, nowMs, d.pay ? d.note : "", d.pay ? "" : d.note)) {
      const EmailRequest now = tx.emailRequest(d.id).value_or(*before);
      return {Outcome::AlreadyDecided, now.status, now.decidedBy,
              "payout request " + std::to_string(d.id) + " was already " + now.status + " by " + now.decidedBy};
    }
    if (!d.pay) giveBackRefused(tx, *before);
    EmailRequest after = *before;
    after.status = status;
    after.decidedBy = d.operatorName;
    (d.pay ? after.reference : after.reason) = d.note;
    console.audit({0, nowMs, d.operatorName, d.pay ? "payout.pay" : "payout.refuse", "email_request " + std::to_string(d.id),
                   dump(decisionJson(*before)), dump(decisionJson(after))});
    return {Outcome::Decided, status, d.operatorName,
            "payout request " + std::to_string(d.id) + " " + status};
  });
}
