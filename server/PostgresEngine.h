#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/Sql.h"

// PostgreSQL through libpq, and the distributed engines that speak its protocol and its plain
// SQL. Each transaction takes a connection of its own from a pool, so payments run side by
// side and the database shares its disk syncs among the commits that meet. Transactions are
// snapshot-isolated; one that loses a conflict with a concurrent one is run again.
class PostgresEngine : public SqlEngine {
 public:
  // Connects once at once, so a bad URL or an unreachable database is reported at start.
  PostgresEngine(std::string url, const SqlOptions& options);
  ~PostgresEngine() override;

  void transact(Kind kind, const Work& work) override;
  int64_t lockedSchemaVersion(SqlTx& tx) override;
  void setSchemaVersion(SqlTx& tx, int64_t version) override;
  std::vector<std::string> tableNames(SqlTx& tx) override;
  std::string idColumn() const override { return "BIGSERIAL PRIMARY KEY"; }
  std::string describe() const override { return shown_; }

  // The URL without its password, for messages.
  static std::string withoutPassword(const std::string& url);
  static bool hasPassword(const std::string& url);

 private:
  class Connection;
  std::unique_ptr<Connection> checkout();
  void giveBack(std::unique_ptr<Connection> c);
  void dropIdle();

  std::string url_;
  std::string shown_;
  int maxConnections_;

  std::mutex poolMutex_;
  std::condition_variable poolWake_;
  std::vector<std::unique_ptr<Connection>> idle_;
  int open_ = 0;
};
