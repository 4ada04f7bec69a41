#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/Sql.h"

struct sqlite3;
struct sqlite3_stmt;

// One SQLite connection in WAL mode with its prepared statements. Used by one thread at a time.
class SqliteDb : public SqlTx {
 public:
  enum class Role { Writer, Reader };
  // Throws StoreError when the file cannot be opened or is not a database.
  SqliteDb(const std::filesystem::path& file, Role role);
  ~SqliteDb() override;
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;

  SqlRows query(SqlText sql, SqlParams params = {}) override;
  int64_t run(SqlText sql, SqlParams params = {}) override;
  void script(const std::string& sql) override;
  // Whether no transaction is open (SQLite ends one by itself after some errors).
  bool outsideTransaction() const;
  // Calls fn with the number of frames in the write-ahead log after every commit, in place of
  // the checkpoint SQLite would run inside the commit.
  void onCommit(std::function<void(int frames)> fn);
  // Copies the write-ahead log into the database file as far as readers and writers allow,
  // without waiting for them.
  void checkpoint();

 private:
  struct Prepared {
    sqlite3_stmt* stmt = nullptr;
    std::vector<int> slots;  // slots[k]: SQLite's index of $k+1
  };
  struct Closer {
    void operator()(sqlite3* db) const;
  };
  Prepared& prepare(SqlText sql);
  void bind(Prepared& p, SqlParams params);
  bool step(sqlite3_stmt* s);
  [[noreturn]] void fail(const std::string& what) const;

  std::filesystem::path file_;
  std::unique_ptr<sqlite3, Closer> db_;
  std::unordered_map<const char*, Prepared> cache_;
  std::function<void(int)> onCommit_;
};
