#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/GameStore.h"

// What the operators' console keeps beside the game's books: the operators, their sessions,
// the audit log, and the decisions on e-mail payout requests.
struct Operator {
  std::string name;
  std::string passwordHash;
  int64_t createdMs = 0;
};

struct ConsoleSession {
  std::string operatorName;
  std::string csrf;
  int64_t expiresMs = 0;
};

// One change: who made it, when, what it changed, and the value before and after (JSON).
struct AuditEntry {
  int64_t id = 0;
  int64_t atMs = 0;
  std::string operatorName;
  std::string action;
  std::string subject;
  std::string before;
  std::string after;
};

// The console's queries inside one GameStore transaction.
class ConsoleTx {
 public:
  explicit ConsoleTx(GameStore::Tx& tx) : sql_(tx.sql_) {}

  // False when an operator of that name exists.
  bool addOperator(const Operator& o);
  bool removeOperator(const std::string& name);
  std::optional<Operator> findOperator(const std::string& name);
  std::vector<Operator> operators();

  // Sessions are kept by a hash of their token, so the table gives no one a way in.
  void openSession(const std::string& tokenHash, const ConsoleSession& s, int64_t nowMs);
  std::optional<ConsoleSession> session(const std::string& tokenHash, int64_t nowMs);
  void closeSession(const std::string& tokenHash);

  void audit(const AuditEntry& e);
  std::vector<AuditEntry> auditLog(int64_t limit);

  // The request's decision, made only while it waits: answers whether this call made it.
  bool decideEmailRequest(int64_t id, const std::string& status, const std::string& by, int64_t atMs,
                          const std::string& reference, const std::string& reason);

 private:
  SqlTx& sql_;
};
