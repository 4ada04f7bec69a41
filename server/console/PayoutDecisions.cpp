/*
 * Moves a payout request to paid or refused. decidePayout checks the note, reads the request as it
 * stood, and lets decideEmailRequest settle whether this call is the one that decides; only then
 * do the refund and the audit entry follow. The copy read first feeds both of these, so it must be
 * read before the update.
 */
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

// The refusal's own part of the transaction: the amount the filing took from the account's
// ledger (kept books only) goes back to it, as an entry keyed by the request, so it comes back once.
void giveBackRefused(GameStore::Tx& tx, const EmailRequest& request, int64_t nowMs) {
  if (request.openid.empty()) return;
  const std::string id = std::to_string(request.id);
  const std::optional<LedgerEntry> debit = tx.findLedgerEntry(request.game, request.openid, "email_payout:" + id);
  // Without an accepted debit nothing was taken from the ledger, so there is nothing to return.
  if (!debit || !debit->accepted) return;
  LedgerEntry back;
  back.entryId = "email_refund:" + id;
  back.type = "email_refund";
  // Negating the debit makes the refund exact: an entry of -5000 mills is answered by one of
  // +5000.
  back.mills = -debit->mills;
  back.entryMs = nowMs;
  // Whole days by the server clock, 86,400,000 ms each: 172,800,001 falls in day 2.
  back.day = tx.serverClock().nowMs(nowMs) / (24 * 3600 * 1000);
  back.countedMs = nowMs;
  tx.insertLedgerEntry(request.game, request.openid, back);
}

// Text that is not valid UTF-8 is written with replacement characters; with the default handler
// dump would throw, here in the middle of the transaction.
std::string dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

PayoutDecisionResult decidePayout(GameStore& store, const PayoutDecision& d, int64_t nowMs) {
  using Outcome = PayoutDecisionResult::Outcome;
  // The limit counts bytes, not characters: at three UTF-8 bytes each, 66 Chinese characters fit
  // and 67 do not.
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
      // Read again, since the status and operator to report are those of the decision that came
      // first.
      const EmailRequest now = tx.emailRequest(d.id).value_or(*before);
      return {Outcome::AlreadyDecided, now.status, now.decidedBy,
              "payout request " + std::to_string(d.id) + " was already " + now.status + " by " + now.decidedBy};
    }
    if (!d.pay) giveBackRefused(tx, *before, nowMs);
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
