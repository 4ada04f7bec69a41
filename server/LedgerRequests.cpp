/*
 * Reads request bodies into typed structs for logins, credits and money requests, checking
 * lengths, characters and ranges field by field. Each reader parses the body for itself, so
 * readCreditRequest can pass the same text on to readPlayerRequest and readProgressReport. Nothing
 * here touches the store.
 */
#include "server/LedgerRequests.h"

#include <algorithm>
#include <cctype>

#include "core/Names.h"

namespace {

namespace field = names::wire::field;

// True for an empty string too, so word tests for that itself. The unsigned char parameter keeps
// std::isalnum defined for bytes above 127.
bool wordChars(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

// A colon is refused here, so an entry id sent by the game cannot take the "type:id" form that
// GameOperations::debit writes.
std::string word(const RequestBody& b, const char* key, std::size_t most) {
  std::string s = b.text(key, most);
  if (s.empty() || !wordChars(s))
    throw BadRequest(std::string("\"") + key + "\" must be letters, digits, \"-\" or \"_\"");
  return s;
}

}  // namespace

LoginRequest readLoginRequest(std::string_view body) {
  const RequestBody b = RequestBody::parse(body);
  LoginRequest r;
  r.game = b.text(field::kGame, kMaxGameBytes, RequestBody::Chars::Signed);
  if (r.game.empty()) throw BadRequest("\"game\" must not be empty");
  r.os = b.integer(field::kOs, INT32_MIN, INT32_MAX);
  r.channel = b.text(field::kChannel, kMaxChannelBytes);
  r.kind = word(b, field::kLoginKind, 16);
  r.loginId = word(b, field::kLoginId, kMaxOpenidBytes);
  r.secret = word(b, field::kLoginSecret, kMaxTokenBytes);
  return r;
}

CreditRequest readCreditRequest(std::string_view body) {
  const RequestBody b = RequestBody::parse(body);
  CreditRequest r;
  r.player = readPlayerRequest(body);
  r.token = word(b, field::kToken, kMaxTokenBytes);
  r.entryId = word(b, field::kEntryId, kMaxEntryIdBytes);
  r.type = b.text(field::kType, kMaxTypeBytes);
  // A credit is at most the balance cap, in either direction.
  r.mills = b.integer(field::kMills, -1000000000, 1000000000);
  r.timeMs = b.integer(field::kTimeMs, 0, INT64_MAX);
  if (b.has(field::kLevel)) r.level = b.integer(field::kLevel, 0, INT32_MAX);
  if (b.has(field::kReceipt)) r.receipt = b.text(field::kReceipt, kMaxReceiptBytes);
  r.progress = readProgressReport(body);
  return r;
}

ProgressReport readProgressReport(std::string_view body) {
  const RequestBody b = RequestBody::parse(body);
  ProgressReport r;
  // An absent field stays -1, which differs from a reported 0: raiseReported leaves -1 out.
  if (b.has(field::kMissionPoints)) r.missionPoints = b.integer(field::kMissionPoints, 0, INT32_MAX);
  if (b.has(field::kWorkLevel)) r.workLevel = b.integer(field::kWorkLevel, 0, INT32_MAX);
  return r;
}

// Only an absent token gives nullopt; one that is present but empty or malformed throws
// BadRequest.
std::optional<std::string> readToken(std::string_view body) {
  const RequestBody b = RequestBody::parse(body);
  if (!b.has(field::kToken)) return std::nullopt;
  return word(b, field::kToken, kMaxTokenBytes);
}
