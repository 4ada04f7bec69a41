// The books' queries of a GameStore transaction: logins, sessions, the ledger and receipts.
#include "server/GameStore.h"

namespace {

// ledgerFacts and creditsOnDay spell 'accepted' out in their SQL, so a change of this word must be
// made there too.
constexpr const char* kAccepted = "accepted";
constexpr const char* kRefused = "refused";

// Reads columns by position, so the indexes must follow the column order of LEDGER_SELECT. Any
// status other than "accepted" reads as refused.
LedgerEntry entryFrom(const SqlRows& r, std::size_t i) {
  LedgerEntry e;
  e.entryId = r.text(i, 0);
  e.type = r.text(i, 1);
  e.mills = r.int64(i, 2);
  e.entryMs = r.int64(i, 3);
  e.level = r.int64(i, 4);
  e.receipt = r.text(i, 5);
  e.day = r.int64(i, 6);
  e.accepted = r.text(i, 7) == kAccepted;
  e.reason = r.text(i, 8);
  e.countedMs = r.int64(i, 9);
  return e;
}

// A literal, as every statement is: no text made at run time reaches the database.
#define LEDGER_SELECT "SELECT entry_id, type, mills, entry_ms, level, receipt, day, status, reason, counted_ms FROM ledger"

}  // namespace

// nullopt is what leads userLogin to make a new account. The two columns fill Login in the order
// selected, openid before the hash.
std::optional<GameStore::Tx::Login> GameStore::Tx::findLogin(const std::string& game, const std::string& kind,
                                                            const std::string& loginId) {
  SqlRows r = sql_.query("SELECT openid, secret_hash FROM logins WHERE game = $1 AND kind = $2 AND login_id = $3",
                         {game, kind, loginId});
  if (r.empty()) return std::nullopt;
  return Login{r.text(0, 0), r.text(0, 1)};
}

// There is no ON CONFLICT clause, so a row that breaks a unique key fails the statement instead of
// being skipped. userLogin calls this only after findLogin found nothing in the same transaction.
void GameStore::Tx::saveLogin(const std::string& game, const std::string& kind, const std::string& loginId,
                              const std::string& secretHash, const std::string& openid, int64_t nowMs) {
  sql_.run("INSERT INTO logins(game, kind, login_id, secret_hash, openid, created_ms) VALUES ($1, $2, $3, $4, $5, $6)",
           {game, kind, loginId, secretHash, openid, nowMs});
}

// Adds a row and leaves the account's earlier sessions in place; endSessions removes them.
void GameStore::Tx::saveSession(const std::string& tokenHash, const std::string& game, const std::string& openid,
                                int64_t nowMs) {
  sql_.run("INSERT INTO sessions(token_hash, game, openid, created_ms) VALUES ($1, $2, $3, $4)",
           {tokenHash, game, openid, nowMs});
}

void GameStore::Tx::endSessions(const std::string& game, const std::string& openid) {
  sql_.run("DELETE FROM sessions WHERE game = $1 AND openid = $2", {game, openid});
}

// The hash must belong to this very game and openid, so a token of one account does not pass for
// another.
bool GameStore::Tx::sessionOf(const std::string& tokenHash, const std::string& game, const std::string& openid) {
  return !sql_.query("SELECT 1 FROM sessions WHERE token_hash = $1 AND game = $2 AND openid = $3",
                     {tokenHash, game, openid})
              .empty();
}

// Status is not filtered, so a refused entry is found as well and a retry gets the same refusal
// and reason again.
std::optional<LedgerEntry> GameStore::Tx::findLedgerEntry(const std::string& game, const std::string& openid,
                                                          const std::string& entryId) {
  SqlRows r = sql_.query(LEDGER_SELECT " WHERE game = $1 AND openid = $2 AND entry_id = $3",
                         {game, openid, entryId});
  if (r.empty()) return std::nullopt;
  return entryFrom(r, 0);
}

// Refused entries are stored too, and true means only that the row is new, not that the credit was
// accepted.
bool GameStore::Tx::insertLedgerEntry(const std::string& game, const std::string& openid, const LedgerEntry& e) {
  SqlRows r = sql_.query(
      "INSERT INTO ledger(game, openid, entry_id, type, mills, entry_ms, level, receipt, day, status, reason, counted_ms)"
      " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12)"
      " ON CONFLICT (game, openid, entry_id) DO NOTHING RETURNING id",
      {game, openid, e.entryId, e.type, e.mills, e.entryMs, e.level, e.receipt, e.day, e.accepted ? kAccepted : kRefused,
       e.reason, e.countedMs});
  // No row comes back when the entry id is already taken. Leaving before the update keeps the
  // balance right: an accepted entry of 500 mills sent twice adds 500 once.
  if (r.empty()) return false;
  // The account's balance goes with its entries, so a decision reads one row, not the ledger.
  if (e.accepted)
    sql_.run("UPDATE accounts SET balance_mills = balance_mills + $3 WHERE game = $1 AND openid = $2",
             {game, openid, e.mills});
  return true;
}

// Refused entries are included; historyJson drops them before they reach the client.
std::vector<LedgerEntry> GameStore::Tx::ledger(const std::string& game, const std::string& openid) {
  SqlRows r = sql_.query(LEDGER_SELECT " WHERE game = $1 AND openid = $2 ORDER BY id", {game, openid});
  std::vector<LedgerEntry> out;
  for (std::size_t i = 0; i < r.size(); ++i) out.push_back(entryFrom(r, i));
  return out;
}

// A missing account reads as 0, the same as an empty one.
int64_t GameStore::Tx::balanceMills(const std::string& game, const std::string& openid) {
  SqlRows r = sql_.query("SELECT balance_mills FROM accounts WHERE game = $1 AND openid = $2", {game, openid});
  return r.empty() ? 0 : r.int64(0, 0);
}

LedgerFacts GameStore::Tx::ledgerFacts(const std::string& game, const std::string& openid,
                                       const std::string& checkInType) {
  // A CASE without ELSE gives NULL, which COUNT skips, so this counts days and not entries: three
  // check-ins on day 20000 and one on day 20001 make 2. Entries whose id holds a colon make no
  // played day. An aggregate without GROUP BY answers one row even for an empty ledger, so row 0
  // can be read unchecked.
  SqlRows r = sql_.query(
      "SELECT COUNT(DISTINCT CASE WHEN type = $3 AND mills > 0 THEN day END),"
      "   COUNT(DISTINCT CASE WHEN mills > 0 AND entry_id NOT LIKE '%:%' THEN day END)"
      " FROM ledger WHERE game = $1 AND openid = $2 AND status = 'accepted'",
      {game, openid, checkInType});
  SqlRows reported =
      sql_.query("SELECT mission_points, work_level FROM accounts WHERE game = $1 AND openid = $2", {game, openid});
  LedgerFacts facts{balanceMills(game, openid), r.int64(0, 0), r.int64(0, 1)};
  // Without an account row the two progress values keep the defaults of LedgerFacts.
  if (!reported.empty()) {
    facts.missionPoints = reported.int64(0, 0);
    facts.workLevel = reported.int64(0, 1);
  }
  return facts;
}

void GameStore::Tx::raiseReported(const std::string& game, const std::string& openid, int64_t missionPoints,
                                  int64_t workLevel) {
  if (missionPoints < 0 && workLevel < 0) return;
  // Each value can only rise, on its own: stored 40 and 7 with 55 and -1 reported become 55 and 7.
  // The last condition leaves the row unwritten when neither value is higher.
  sql_.run("UPDATE accounts SET"
           " mission_points = CASE WHEN $3 > mission_points THEN $3 ELSE mission_points END,"
           " work_level = CASE WHEN $4 > work_level THEN $4 ELSE work_level END"
           " WHERE game = $1 AND openid = $2 AND ($3 > mission_points OR $4 > work_level)",
           {game, openid, missionPoints, workLevel});
}

GameStore::Tx::DayCount GameStore::Tx::creditsOnDay(const std::string& game, const std::string& openid,
                                                    const std::string& type, int64_t day) {
  // SUM over no rows is NULL, hence the COALESCE to 0. Two accepted entries without a receipt and
  // one with a receipt give 2 and 1; refused ones use up none of the day's share.
  SqlRows r = sql_.query(
      "SELECT COALESCE(SUM(CASE WHEN receipt = '' THEN 1 ELSE 0 END), 0),"
      "   COALESCE(SUM(CASE WHEN receipt <> '' THEN 1 ELSE 0 END), 0)"
      " FROM ledger WHERE game = $1 AND openid = $2 AND type = $3 AND day = $4 AND status = 'accepted'",
      {game, openid, type, day});
  return {r.int64(0, 0), r.int64(0, 1)};
}

// The insert is itself the check, so no separate lookup can go stale. The conflict is on the
// receipt id alone: a receipt used by one account is spent for the others too. userCredit calls
// this after its amount and day checks, so a credit refused by those does not use up the receipt.
bool GameStore::Tx::useReceipt(const std::string& receiptId, const std::string& game, const std::string& openid,
                               int64_t nowMs) {
  return !sql_
              .query("INSERT INTO video_receipts(receipt_id, game, openid, used_ms) VALUES ($1, $2, $3, $4)"
                     " ON CONFLICT (receipt_id) DO NOTHING RETURNING receipt_id",
                     {receiptId, game, openid, nowMs})
              .empty();
}
