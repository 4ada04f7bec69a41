#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>

#include "server/PostgresEngine.h"
#include "tests/server/PgCluster.h"

namespace {

// A connection that is lost inside a transaction before its COMMIT went out (here its backend is
// terminated just after the pool handed it over) costs nothing: the transaction runs once more
// on a new connection. A connection lost again on that run is an error.
TEST(PostgresEngine, ATransactionLostBeforeItsCommitRunsOnceMoreOnANewConnection) {
  const std::optional<std::string> url = PgCluster::freshDatabase();
  if (!url) GTEST_SKIP() << PgCluster::unavailableReason();
  PostgresEngine engine(*url, SqlOptions{1});
  std::unique_ptr<PGconn, decltype(&PQfinish)> operator_(PQconnectdb(url->c_str()), &PQfinish);
  ASSERT_EQ(PQstatus(operator_.get()), CONNECTION_OK);
  // Waits (up to 5 s) until the server's one backend has gone.
  auto terminateServerBackend = [&] {
    std::unique_ptr<PGresult, decltype(&PQclear)> r(
        PQexec(operator_.get(),
               "SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity"
               " WHERE application_name = 'pellaro-server' AND datname = current_database()"),
        &PQclear);
    ASSERT_EQ(PQresultStatus(r.get()), PGRES_TUPLES_OK) << PQresultErrorMessage(r.get());
    ASSERT_EQ(PQntuples(r.get()), 1);
  };

  int runs = 0;
  engine.transact(SqlEngine::Kind::Write, [&](SqlTx& tx) {
    if (++runs == 1) terminateServerBackend();
    tx.run("CREATE TABLE IF NOT EXISTS marks(n BIGINT)");
    tx.run("INSERT INTO marks(n) VALUES ($1)", {runs});
  });
  EXPECT_EQ(runs, 2);
  int64_t stored = 0;
  engine.transact(SqlEngine::Kind::Read, [&](SqlTx& tx) { stored = tx.query("SELECT count(*) FROM marks").int64(0, 0); });
  EXPECT_EQ(stored, 1);

  runs = 0;
  EXPECT_THROW(engine.transact(SqlEngine::Kind::Write,
                               [&](SqlTx& tx) {
                                 ++runs;
                                 terminateServerBackend();
                                 tx.run("INSERT INTO marks(n) VALUES ($1)", {runs});
                               }),
               StoreError);
  EXPECT_EQ(runs, 2);
}

}  // namespace
