#include "server/PostgresEngine.h"

#include <libpq-fe.h>
#include <poll.h>
#include <spdlog/spdlog.h>

#include <array>
#include <charconv>
#include <chrono>
#include <cstring>
#include <optional>
#include <random>
#include <thread>
#include <unordered_map>

namespace {

constexpr int kMaxAttempts = 30;

// A transaction that lost to a concurrent one: serialization failure or deadlock.
class Conflict : public StoreError {
 public:
  using StoreError::StoreError;
};

struct ResultDeleter {
  void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

struct ConninfoDeleter {
  void operator()(PQconninfoOption* o) const { PQconninfoFree(o); }
};

std::unique_ptr<PQconninfoOption, ConninfoDeleter> parseConninfo(const std::string& url) {
  char* error = nullptr;
  PQconninfoOption* options = PQconninfoParse(url.c_str(), &error);
  if (options == nullptr) {
    std::string why = error ? error : "cannot be read";
    PQfreemem(error);
    // libpq's message does not quote the text, which may hold a password.
    throw StoreError("the database URL is not valid: " + why);
  }
  return std::unique_ptr<PQconninfoOption, ConninfoDeleter>(options);
}

void backOff(int attempt) {
  thread_local std::minstd_rand random(std::random_device{}());
  const int ceilingUs = std::min(20000, 100 << std::min(attempt, 8));
  std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, ceilingUs)(random)));
}

}  // namespace

// One connection in pipeline mode: a transaction's BEGIN and the statements queued before a
// query travel with that query in one exchange, so a payment takes three round trips to the
// database instead of five.
class PostgresEngine::Connection : public SqlTx {
 public:
  Connection(const std::string& url, const std::string& shown) : shown_(shown) {
    const char* keys[] = {"dbname", "client_encoding", "fallback_application_name", nullptr};
    const char* values[] = {url.c_str(), "UTF8", "pellaro-server", nullptr};
    conn_ = PQconnectdbParams(keys, values, /*expand_dbname=*/1);
    if (conn_ == nullptr || PQstatus(conn_) != CONNECTION_OK) {
      std::string why = conn_ ? PQerrorMessage(conn_) : "out of memory";
      PQfinish(conn_);
      conn_ = nullptr;
      throw StoreError("cannot connect to the database " + shown_ + ": " + trimmed(why));
    }
    // Notices ("relation ... already exists, skipping") are for the log, not the terminal.
    PQsetNoticeProcessor(
        conn_, [](void*, const char* message) { spdlog::debug("database: {}", trimmed(message)); }, nullptr);
    // A payment is answered only once its commit is on disk, whatever the server's default.
    // Engines without this setting keep their own durable commit.
    Result(PQexec(conn_, "SET synchronous_commit TO on"));
    if (PQenterPipelineMode(conn_) != 1) {
      PQfinish(conn_);
      conn_ = nullptr;
      throw StoreError("cannot talk to the database " + shown_ + " in pipeline mode");
    }
  }
  ~Connection() override { PQfinish(conn_); }

  bool broken() const { return lost_ || PQstatus(conn_) != CONNECTION_OK; }
  // Whether an idle connection may still be used. The database says nothing on one unasked, but
  // when it shuts down or restarts it sends its farewell and ends the socket.
  bool alive() const {
    pollfd p{PQsocket(conn_), POLLIN, 0};
    return !broken() && poll(&p, 1, 0) == 0;
  }
  // Whether COMMIT went out: a transaction lost before it certainly did not commit.
  bool commitSent() const { return commitSent_; }

  // Opens a transaction; its BEGIN goes with the first statement that needs an answer.
  void begin(const char* sql) {
    begin_ = sql;
    beginDue_ = true;
    open_ = false;
    commitSent_ = false;
    queued_.clear();
  }

  SqlRows query(SqlText sql, SqlParams params = {}) override { return rowsOf(exchange(prepared(sql, params)).get()); }

  int64_t run(SqlText sql, SqlParams params = {}) override {
    Result r = exchange(prepared(sql, params));
    const char* n = PQcmdTuples(r.get());
    int64_t count = 0;
    std::from_chars(n, n + std::strlen(n), count);
    return count;
  }

  void queue(SqlText sql, SqlParams params) override { queued_.push_back(prepared(sql, params)); }

  void script(const std::string& sql) override {
    if (beginDue_ || !queued_.empty()) exchange(std::nullopt);
    // Several statements in one text need the simple protocol, outside the pipeline.
    PQexitPipelineMode(conn_);
    Result r(PQexec(conn_, sql.c_str()));
    PQenterPipelineMode(conn_);
    failIfError(r.get(), "a schema change");
  }

  // Sends what is due with COMMIT; answers COMMIT's tag.
  std::string commit() {
    commitSent_ = true;
    return PQcmdStatus(exchange(Statement{"COMMIT", {}, false}).get());
  }

  void rollbackQuietly() {
    queued_.clear();
    beginDue_ = false;
    if (open_ && !broken()) {
      try {
        exchange(Statement{"ROLLBACK", {}, false});
      } catch (const StoreError&) {
      }
    }
    open_ = false;
  }

 private:
  struct Statement {
    const char* sql;
    std::vector<std::string> values;  // as text, each ending in NUL
    bool prepared;
  };

  static std::string trimmed(std::string why) {
    while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
    return why;
  }

  // Values go over as text; a number is written in decimal, a text is copied to end in NUL.
  static Statement prepared(SqlText sql, SqlParams params) {
    Statement st{sql.c_str(), {}, true};
    st.values.reserve(params.size());
    for (const SqlParam& p : params) {
      if (p.isText() && p.text().find('\0') != std::string_view::npos) throw StoreError("a text value holds a NUL byte");
      st.values.push_back(p.isText() ? std::string(p.text()) : std::to_string(p.number()));
    }
    return st;
  }

  // One round trip: BEGIN when due, the queued statements, then last. Answers last's result
  // (or the last one sent); the first error among them is thrown.
  Result exchange(std::optional<Statement> last) {
    std::vector<Statement> batch;
    if (beginDue_) batch.push_back({begin_, {}, false});
    for (Statement& q : queued_) batch.push_back(std::move(q));
    queued_.clear();
    if (last) batch.push_back(std::move(*last));
    if (batch.empty()) return Result();
    for (const Statement& st : batch)
      if (st.prepared) nameOf(st.sql);
    beginDue_ = false;

    for (const Statement& st : batch) {
      std::vector<const char*> values;
      for (const std::string& v : st.values) values.push_back(v.c_str());
      const int sent = st.prepared ? PQsendQueryPrepared(conn_, nameOf(st.sql).c_str(), int(values.size()), values.data(),
                                                         nullptr, nullptr, 0)
                                   : PQsendQueryParams(conn_, st.sql, 0, nullptr, nullptr, nullptr, nullptr, 0);
      if (sent != 1) lose();
      if (st.sql == begin_) open_ = true;
    }
    if (PQpipelineSync(conn_) != 1) lose();

    Result answer, firstError;
    for (std::size_t i = 0; i < batch.size(); ++i) {
      Result r(PQgetResult(conn_));
      if (!r) lose();
      while (PGresult* more = PQgetResult(conn_)) PQclear(more);  // each statement's results end in NULL
      const ExecStatusType status = PQresultStatus(r.get());
      if (!firstError && status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_PIPELINE_ABORTED)
        firstError = std::move(r);
      else if (i + 1 == batch.size())
        answer = std::move(r);
    }
    Result sync(PQgetResult(conn_));
    if (!sync || PQresultStatus(sync.get()) != PGRES_PIPELINE_SYNC) lose();
    if (firstError) failIfError(firstError.get(), batch.back().sql);
    if (!answer) throw StoreError("database error (" + shown_ + "): a statement was not run");
    return answer;
  }

  // The name of sql's prepared statement; it is prepared in an exchange of its own the first
  // time the connection needs it.
  const std::string& nameOf(const char* sql) {
    auto it = names_.find(sql);
    if (it != names_.end()) return it->second;
    std::string name = "q" + std::to_string(names_.size());
    if (PQsendPrepare(conn_, name.c_str(), sql, 0, nullptr) != 1 || PQpipelineSync(conn_) != 1) lose();
    Result r(PQgetResult(conn_));
    if (!r) lose();
    while (PGresult* more = PQgetResult(conn_)) PQclear(more);
    Result sync(PQgetResult(conn_));
    if (!sync || PQresultStatus(sync.get()) != PGRES_PIPELINE_SYNC) lose();
    failIfError(r.get(), sql);
    return names_.emplace(sql, std::move(name)).first->second;
  }

  // The connection is out of step with the database: it is dropped, never reused.
  [[noreturn]] void lose() {
    lost_ = true;
    throw StoreError("lost the connection to the database " + shown_ + ": " + trimmed(PQerrorMessage(conn_)));
  }

  void failIfError(PGresult* r, const char* what) {
    const ExecStatusType status = PQresultStatus(r);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
    const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
    const std::string why = trimmed(PQresultErrorMessage(r));
    if (state && (std::strcmp(state, "40001") == 0 || std::strcmp(state, "40P01") == 0)) throw Conflict(why);
    // The database ended the session (shut down, restarted, the backend terminated) or the
    // connection failed: the connection is done for, whatever libpq has noticed of it yet.
    if (state && (std::strncmp(state, "57P0", 4) == 0 || std::strncmp(state, "08", 2) == 0)) lost_ = true;
    throw StoreError("database error (" + shown_ + ") in " + std::string(what).substr(0, 60) + ": " + why);
  }

  static SqlRows rowsOf(PGresult* r) {
    SqlRows rows;
    const int n = PQntuples(r), columns = PQnfields(r);
    for (int i = 0; i < n; ++i) {
      rows.startRow(columns);
      for (int c = 0; c < columns; ++c) {
        if (PQgetisnull(r, i, c)) continue;
        SqlRows::Cell& cell = rows.last(c);
        cell.null = false;
        cell.text.assign(PQgetvalue(r, i, c), std::size_t(PQgetlength(r, i, c)));
      }
    }
    return rows;
  }

  std::string shown_;
  PGconn* conn_ = nullptr;
  bool lost_ = false;
  const char* begin_ = nullptr;
  bool beginDue_ = false;
  bool open_ = false;  // BEGIN was sent and no COMMIT or ROLLBACK after it
  bool commitSent_ = false;
  std::vector<Statement> queued_;
  std::unordered_map<const char*, std::string> names_;
};

std::string PostgresEngine::withoutPassword(const std::string& url) {
  auto options = parseConninfo(url);
  std::string user, host, port, dbname;
  for (PQconninfoOption* o = options.get(); o->keyword; ++o) {
    if (!o->val) continue;
    const std::string key = o->keyword;
    if (key == "user") user = o->val;
    if (key == "host" || (key == "hostaddr" && host.empty())) host = o->val;
    if (key == "port") port = o->val;
    if (key == "dbname") dbname = o->val;
  }
  return "postgresql://" + (user.empty() ? "" : user + "@") + host + (port.empty() ? "" : ":" + port) + "/" + dbname;
}

bool PostgresEngine::hasPassword(const std::string& url) {
  auto options = parseConninfo(url);
  for (PQconninfoOption* o = options.get(); o->keyword; ++o)
    if (std::strcmp(o->keyword, "password") == 0 && o->val && *o->val) return true;
  return false;
}

PostgresEngine::PostgresEngine(std::string url, const SqlOptions& options)
    : url_(std::move(url)), shown_(withoutPassword(url_)), maxConnections_(std::max(1, options.maxConnections)) {
  auto first = std::make_unique<Connection>(url_, shown_);
  ++open_;
  // The table and row that guard schema upgrades, each made in a transaction of its own (some
  // distributed engines take no schema change after a write in one transaction). Processes
  // starting together may race to create them; the loser sees them made and tries again.
  for (int attempt = 1;; ++attempt) {
    try {
      first->script(
          "CREATE TABLE IF NOT EXISTS pellaro_schema(id INTEGER PRIMARY KEY CHECK (id = 1), version BIGINT NOT NULL)");
      first->script("INSERT INTO pellaro_schema(id, version) VALUES (1, 0) ON CONFLICT (id) DO NOTHING");
      break;
    } catch (const StoreError&) {
      if (attempt == 5 || first->broken()) throw;
      backOff(attempt);
    }
  }
  try {
    SqlRows fsync = first->query("SELECT current_setting('fsync')");
    if (!fsync.empty() && fsync.text(0, 0) == "off")
      spdlog::warn("the database runs with fsync=off: payments it confirms may be lost in a power cut");
  } catch (const StoreError&) {
    // Not every engine that speaks the protocol has this setting.
  }
  giveBack(std::move(first));
}

PostgresEngine::~PostgresEngine() = default;

std::unique_ptr<PostgresEngine::Connection> PostgresEngine::checkout() {
  std::unique_lock lock(poolMutex_);
  poolWake_.wait(lock, [&] { return !idle_.empty() || open_ < maxConnections_; });
  while (!idle_.empty()) {
    auto c = std::move(idle_.back());
    idle_.pop_back();
    if (c->alive()) return c;
    --open_;  // the database let it go (a restart): a new one takes its place
  }
  ++open_;
  lock.unlock();
  try {
    return std::make_unique<Connection>(url_, shown_);
  } catch (...) {
    lock.lock();
    --open_;
    poolWake_.notify_one();
    throw;
  }
}

void PostgresEngine::dropIdle() {
  std::lock_guard lock(poolMutex_);
  open_ -= int(idle_.size());
  idle_.clear();
  poolWake_.notify_all();
}

void PostgresEngine::giveBack(std::unique_ptr<Connection> c) {
  std::lock_guard lock(poolMutex_);
  if (c->broken())
    --open_;  // a new one is made when needed
  else
    idle_.push_back(std::move(c));
  poolWake_.notify_one();
}

void PostgresEngine::transact(Kind kind, const Work& work) {
  std::unique_ptr<Connection> c = checkout();
  bool retried = false;
  const char* begin = kind == Kind::Write ? "BEGIN ISOLATION LEVEL REPEATABLE READ"
                                          : "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY";
  for (int attempt = 1;; ++attempt) {
    try {
      c->begin(begin);
      work(*c);
      // COMMIT of a transaction that failed answers ROLLBACK without an error.
      if (c->commit() != "COMMIT") throw StoreError("the database rolled the transaction back");
      giveBack(std::move(c));
      return;
    } catch (const Conflict& e) {
      c->rollbackQuietly();
      if (attempt == kMaxAttempts) {
        giveBack(std::move(c));
        throw StoreError("gave up after " + std::to_string(kMaxAttempts) + " conflicts with concurrent transactions");
      }
      spdlog::debug("a transaction lost a conflict and runs again: {}", e.what());
      backOff(attempt);
    } catch (const StoreError&) {
      // A connection the database dropped between two checks fails before COMMIT: nothing of
      // the transaction was kept, and it runs once more on a new connection.
      const bool again = c->broken() && !c->commitSent() && !retried;
      c->rollbackQuietly();
      giveBack(std::move(c));
      if (!again) throw;
      retried = true;
      spdlog::info("the connection to the database was lost; the transaction runs again on a new one");
      dropIdle();  // lost together, as in a restart of the database
      c = checkout();
    } catch (...) {
      c->rollbackQuietly();
      giveBack(std::move(c));
      throw;
    }
  }
}

int64_t PostgresEngine::lockedSchemaVersion(SqlTx& tx) {
  return tx.query("SELECT version FROM pellaro_schema WHERE id = 1 FOR UPDATE").int64(0, 0);
}

void PostgresEngine::setSchemaVersion(SqlTx& tx, int64_t version) {
  tx.run("UPDATE pellaro_schema SET version = $1 WHERE id = 1", {version});
}

std::vector<std::string> PostgresEngine::tableNames(SqlTx& tx) {
  return tx.query(
      "SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema()"
      " AND table_type = 'BASE TABLE' AND table_name <> 'pellaro_schema'").texts(0);
}
