#include "server/SqliteDb.h"

#include <sqlite3.h>

#include <charconv>
#include <cstring>

void SqliteDb::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

SqliteDb::SqliteDb(const std::filesystem::path& file, Role role) : file_(file) {
  sqlite3* raw = nullptr;
  // The reader opens for writing as well; query_only, set last, is what refuses changes on it.
  // NOMUTEX leaves out SQLite's own lock, so two threads must not use one connection at once.
  const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
  db_.reset(raw);  // owned from here on, also when opening failed or a pragma below throws
  if (rc != SQLITE_OK)
    throw StoreError("cannot open the database " + file.string() + ": " + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)));
  // SQLite opens a file it may not write for reading alone, and every write would fail later.
  if (role == Role::Writer && sqlite3_db_readonly(raw, "main") == 1)
    throw StoreError("the database " + file.string() + " is read-only: the server must be able to write it");
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, 5000);  // an admin command may hold the write lock briefly
  script("PRAGMA journal_mode=WAL");
  // Payments must survive a power cut, not only a crash of the process.
  script("PRAGMA synchronous=FULL");
  script("PRAGMA foreign_keys=ON");
  if (role == Role::Reader) script("PRAGMA query_only=1");
}

SqliteDb::~SqliteDb() {
  for (auto& [sql, p] : cache_) sqlite3_finalize(p.stmt);
}

void SqliteDb::fail(const std::string& what) const {
  throw StoreError(what + " (" + file_.string() + "): " + sqlite3_errmsg(db_.get()));
}

void SqliteDb::script(const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    std::string why = message ? message : sqlite3_errmsg(db_.get());
    sqlite3_free(message);
    if (sqlite3_errcode(db_.get()) == SQLITE_NOTADB) why = "not an SQLite database";
    throw StoreError("database error (" + file_.string() + "): " + why);
  }
}

bool SqliteDb::outsideTransaction() const { return sqlite3_get_autocommit(db_.get()) != 0; }

SqliteDb::Prepared& SqliteDb::prepare(SqlText sql) {
  // The map compares addresses, not characters: a text must keep its address and its content as
  // long as the connection lives, and equal texts at two addresses get two statements.
  auto it = cache_.find(sql.c_str());
  if (it != cache_.end()) {
    sqlite3_reset(it->second.stmt);
    sqlite3_clear_bindings(it->second.stmt);
    return it->second;
  }
  Prepared p;
  if (sqlite3_prepare_v3(db_.get(), sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &p.stmt, nullptr) != SQLITE_OK)
    fail(std::string("cannot prepare \"") + sql.c_str() + "\"");
  // The queries number their parameters $1, $2 ...; SQLite numbers them by first use.
  const int count = sqlite3_bind_parameter_count(p.stmt);
  p.slots.assign(std::size_t(count), 0);
  // With "b = $2 AND a = $1" SQLite gives $2 index 1 and $1 index 2, so slots becomes {2, 1} and
  // bind puts the first parameter at index 2. A gap is refused: $1 and $3 make a count of 2, and 3
  // lies above it.
  for (int i = 1; i <= count; ++i) {
    const char* name = sqlite3_bind_parameter_name(p.stmt, i);
    int k = 0;
    if (name == nullptr || name[0] != '$' ||
        std::from_chars(name + 1, name + std::strlen(name), k).ec != std::errc() || k < 1 || k > count) {
      sqlite3_finalize(p.stmt);
      throw StoreError(std::string("query parameters must be $1 ... $N: ") + sql.c_str());
    }
    p.slots[std::size_t(k - 1)] = i;
  }
  return cache_.emplace(sql.c_str(), p).first->second;
}

void SqliteDb::bind(Prepared& p, SqlParams params) {
  if (params.size() != p.slots.size()) throw StoreError("a query got the wrong number of parameters");
  std::size_t k = 0;
  for (const SqlParam& v : params) {
    const int slot = p.slots[k++];
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go away before the
    // step.
    const int rc = v.isText() ? sqlite3_bind_text(p.stmt, slot, v.text().data(), int(v.text().size()), SQLITE_TRANSIENT)
                              : sqlite3_bind_int64(p.stmt, slot, v.number());
    if (rc != SQLITE_OK) fail("cannot bind a value");
  }
}

bool SqliteDb::step(sqlite3_stmt* s) {
  const int rc = sqlite3_step(s);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  std::string why = sqlite3_errmsg(db_.get());
  sqlite3_reset(s);
  throw StoreError("database error (" + file_.string() + "): " + why);
}

SqlRows SqliteDb::query(SqlText sql, SqlParams params) {
  Prepared& p = prepare(sql);
  bind(p, params);
  SqlRows rows;
  const int columns = sqlite3_column_count(p.stmt);
  while (step(p.stmt)) {
    rows.startRow(columns);
    for (int c = 0; c < columns; ++c) {
      SqlRows::Cell& cell = rows.last(c);
      switch (sqlite3_column_type(p.stmt, c)) {
        case SQLITE_NULL: break;
        case SQLITE_INTEGER:
          cell.null = false;
          cell.isNumber = true;
          cell.number = sqlite3_column_int64(p.stmt, c);
          break;
        default: {
          cell.null = false;
          // sqlite3_column_text must come before sqlite3_column_bytes: it may convert the value,
          // and the length has to be that of the converted text. Floating-point numbers and blobs
          // arrive here as text too.
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(p.stmt, c));
          cell.text.assign(text ? text : "", std::size_t(sqlite3_column_bytes(p.stmt, c)));
        }
      }
    }
  }
  sqlite3_reset(p.stmt);
  return rows;
}

int64_t SqliteDb::run(SqlText sql, SqlParams params) {
  Prepared& p = prepare(sql);
  bind(p, params);
  while (step(p.stmt)) {
  }
  sqlite3_reset(p.stmt);
  // INSERT, UPDATE and DELETE set this count; after a BEGIN or SAVEPOINT it is still that of an
  // earlier statement.
  return sqlite3_changes64(db_.get());
}

void SqliteDb::onCommit(std::function<void(int frames)> fn) {
  onCommit_ = std::move(fn);
  // SQLite calls the hook on the committing thread before the commit returns, so fn must be short
  // and must not throw through SQLite's C code.
  sqlite3_wal_hook(
      db_.get(),
      [](void* self, sqlite3*, const char*, int frames) {
        static_cast<SqliteDb*>(self)->onCommit_(frames);
        return SQLITE_OK;
      },
      this);
}

void SqliteDb::checkpoint() {
  const int rc = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  // Busy is no failure here: a later call copies the rest.
  if (rc != SQLITE_OK && rc != SQLITE_BUSY) fail("cannot copy the write-ahead log into the database");
}
