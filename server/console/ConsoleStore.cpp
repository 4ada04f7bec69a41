/*
 * Holds the SQL behind the console's operators, sessions, audit log and payout decisions. Each
 * method runs its statements on the transaction the ConsoleTx was made from, so several calls on
 * one transaction are committed together. Rows are read by column position, so the order of a
 * SELECT list must match the fields of the struct it fills.
 */
#include "server/console/ConsoleStore.h"

// On a name already taken the insert changes no row, and the existing password hash stays as it
// was.
bool ConsoleTx::addOperator(const Operator& o) {
  return sql_.run("INSERT INTO operators(name, password_hash, created_ms) VALUES ($1, $2, $3)"
                  " ON CONFLICT (name) DO NOTHING",
                  {o.name, o.passwordHash, o.createdMs}) > 0;
}

// The sessions must go too: session joins on the operator's name, so an old one would work again
// if the same name were added later. The result tells only whether the operator existed.
bool ConsoleTx::removeOperator(const std::string& name) {
  sql_.run("DELETE FROM console_sessions WHERE operator = $1", {name});
  return sql_.run("DELETE FROM operators WHERE name = $1", {name}) > 0;
}

std::optional<Operator> ConsoleTx::findOperator(const std::string& name) {
  SqlRows r = sql_.query("SELECT name, password_hash, created_ms FROM operators WHERE name = $1", {name});
  if (r.empty()) return std::nullopt;
  return Operator{r.text(0, 0), r.text(0, 1), r.int64(0, 2)};
}

std::vector<Operator> ConsoleTx::operators() {
  SqlRows r = sql_.query("SELECT name, password_hash, created_ms FROM operators ORDER BY name");
  std::vector<Operator> out;
  for (std::size_t i = 0; i < r.size(); ++i) out.push_back({r.text(i, 0), r.text(i, 1), r.int64(i, 2)});
  return out;
}

// Each sign-in first clears out expired sessions. The bounds here and in session fit together: one
// that expires at 1000 still works at 999 and is dead at 1000.
void ConsoleTx::openSession(const std::string& tokenHash, const ConsoleSession& s, int64_t nowMs) {
  sql_.run("DELETE FROM console_sessions WHERE expires_ms <= $1", {nowMs});
  sql_.run("INSERT INTO console_sessions(token_hash, operator, csrf, expires_ms) VALUES ($1, $2, $3, $4)",
           {tokenHash, s.operatorName, s.csrf, s.expiresMs});
}

std::optional<ConsoleSession> ConsoleTx::session(const std::string& tokenHash, int64_t nowMs) {
  // An operator removed is signed out at once: the session stands only beside its operator.
  SqlRows r = sql_.query(
      "SELECT s.operator, s.csrf, s.expires_ms FROM console_sessions s JOIN operators o ON o.name = s.operator"
      " WHERE s.token_hash = $1 AND s.expires_ms > $2",
      {tokenHash, nowMs});
  if (r.empty()) return std::nullopt;
  return ConsoleSession{r.text(0, 0), r.text(0, 1), r.int64(0, 2)};
}

void ConsoleTx::closeSession(const std::string& tokenHash) {
  sql_.run("DELETE FROM console_sessions WHERE token_hash = $1", {tokenHash});
}

// The entry belongs to the caller's transaction, so it should be written in the one that makes the
// change.
void ConsoleTx::audit(const AuditEntry& e) {
  sql_.run(
      "INSERT INTO audit_log(at_ms, operator, action, subject, before_value, after_value)"
      " VALUES ($1, $2, $3, $4, $5, $6)",
      {e.atMs, e.operatorName, e.action, e.subject, e.before, e.after});
}

// Newest entries come first, at most limit of them.
std::vector<AuditEntry> ConsoleTx::auditLog(int64_t limit) {
  SqlRows r = sql_.query(
      "SELECT id, at_ms, operator, action, subject, before_value, after_value FROM audit_log ORDER BY id DESC LIMIT $1",
      {limit});
  std::vector<AuditEntry> out;
  for (std::size_t i = 0; i < r.size(); ++i)
    out.push_back({r.int64(i, 0), r.int64(i, 1), r.text(i, 2), r.text(i, 3), r.text(i, 4), r.text(i, 5), r.text(i, 6)});
  return out;
}

// False covers both an unknown id and a request already decided, so a caller that must tell them
// apart has to look at the row itself.
bool ConsoleTx::decideEmailRequest(int64_t id, const std::string& status, const std::string& by, int64_t atMs,
                                   const std::string& reference, const std::string& reason) {
  // The condition on the status is what makes a decision once: of two operators deciding at
  // the same time, on any two servers, the second update finds the row decided and changes none.
  return sql_.run(
             "UPDATE email_requests SET status = $2, decided_by = $3, decided_ms = $4, reference = $5, reason = $6"
             " WHERE id = $1 AND status = 'filed'",
             {id, status, by, atMs, reference, reason}) == 1;
}
