#pragma once
#include <cstdint>
#include <string>

class GameStore;

// The decision on an e-mail payout request: paid by hand (with the operator's reference, such
// as the transfer's number) or refused (with a reason the player is shown).
struct PayoutDecision {
  int64_t id = 0;
  bool pay = true;
  std::string note;          // the reference when paid, the reason when refused
  std::string operatorName;  // who decides, for the request and the audit log
};

struct PayoutDecisionResult {
  enum class Outcome { Decided, AlreadyDecided, NoSuchRequest, BadNote };
  Outcome outcome = Outcome::Decided;
  std::string status;     // the request's status after the call
  std::string decidedBy;  // who decided it, when it is decided
  std::string message;    // for the operator
};

inline constexpr std::size_t kMaxDecisionNoteBytes = 200;

// Decides in one transaction: the conditional update, its audit entry and, for a refusal, the
// amount given back. A request is decided once, whichever operator or server comes second.
PayoutDecisionResult decidePayout(GameStore& store, const PayoutDecision& decision, int64_t nowMs);
