#include "server/SqliteDb.h"

#include <sqlite3.h>

SqliteDb::SqliteDb(const std::filesystem::path& file) : file_(file) {
  const int rc = sqlite3_open_v2(file.c_str(), &db_,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    sqlite3_close(db_);
    db_ = nullptr;
    throw StoreError("cannot open the database " + file.string() + ": " + why);
  }
  sqlite3_busy_timeout(db_, 5000);  // an admin command may hold the write lock briefly
  exec("PRAGMA journal_mode=WAL");
  // Payments must survive a power cut, not only a crash of the process.
  exec("PRAGMA synchronous=FULL");
  exec("PRAGMA foreign_keys=ON");
}

SqliteDb::~SqliteDb() {
  for (auto& [sql, s] : cache_) sqlite3_finalize(s);
  sqlite3_close(db_);
}

void SqliteDb::fail(const std::string& what) const {
  throw StoreError(what + " (" + file_.string() + "): " + sqlite3_errmsg(db_));
}

void SqliteDb::exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    std::string why = message ? message : "unknown error";
    sqlite3_free(message);
    throw StoreError("database error (" + file_.string() + "): " + why);
  }
}

SqliteDb::Statement SqliteDb::prepare(const std::string& sql) {
  auto it = cache_.find(sql);
  if (it == cache_.end()) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), int(sql.size()), &s, nullptr) != SQLITE_OK) fail("cannot prepare a query");
    it = cache_.emplace(sql, s).first;
  }
  sqlite3_reset(it->second);
  sqlite3_clear_bindings(it->second);
  return Statement(*this, it->second);
}

int64_t SqliteDb::changes() const { return sqlite3_changes(db_); }
int64_t SqliteDb::lastInsertRowid() const { return sqlite3_last_insert_rowid(db_); }

SqliteDb::Statement::~Statement() { sqlite3_reset(s_); }

SqliteDb::Statement& SqliteDb::Statement::bind(int index, int64_t value) {
  if (sqlite3_bind_int64(s_, index, value) != SQLITE_OK) db_.fail("cannot bind a value");
  return *this;
}

SqliteDb::Statement& SqliteDb::Statement::bind(int index, std::string_view value) {
  if (sqlite3_bind_text(s_, index, value.data(), int(value.size()), SQLITE_TRANSIENT) != SQLITE_OK)
    db_.fail("cannot bind a value");
  return *this;
}

SqliteDb::Statement& SqliteDb::Statement::bindNull(int index) {
  if (sqlite3_bind_null(s_, index) != SQLITE_OK) db_.fail("cannot bind a value");
  return *this;
}

bool SqliteDb::Statement::step() {
  const int rc = sqlite3_step(s_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  std::string why = sqlite3_errmsg(db_.db_);
  sqlite3_reset(s_);
  throw StoreError("database error (" + db_.file_.string() + "): " + why);
}

void SqliteDb::Statement::run() {
  while (step()) {
  }
}

int64_t SqliteDb::Statement::int64(int column) const { return sqlite3_column_int64(s_, column); }

std::string SqliteDb::Statement::text(int column) const {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s_, column));
  return p ? std::string(p, size_t(sqlite3_column_bytes(s_, column))) : std::string();
}

bool SqliteDb::Statement::isNull(int column) const { return sqlite3_column_type(s_, column) == SQLITE_NULL; }
