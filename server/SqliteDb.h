#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One SQLite connection in WAL mode with cached prepared statements. Not thread-safe: the
// owner serialises access. Every value reaches SQL through bound parameters.
class SqliteDb {
 public:
  explicit SqliteDb(const std::filesystem::path& file);
  ~SqliteDb();
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;

  // Resets itself when it goes out of scope, so no read stays open by accident.
  class Statement {
   public:
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& bind(int index, int64_t value);
    Statement& bind(int index, std::string_view value);
    Statement& bindNull(int index);
    // Advances to the next row; false when there is none.
    bool step();
    // Runs a statement that returns no rows.
    void run();
    int64_t int64(int column) const;
    std::string text(int column) const;
    bool isNull(int column) const;

   private:
    friend class SqliteDb;
    Statement(SqliteDb& db, sqlite3_stmt* s) : db_(db), s_(s) {}
    SqliteDb& db_;
    sqlite3_stmt* s_;
  };

  // The cached statement for sql, reset and with its bindings cleared.
  Statement prepare(const std::string& sql);
  void exec(const char* sql);
  int64_t changes() const;
  int64_t lastInsertRowid() const;
  const std::filesystem::path& file() const { return file_; }

 private:
  [[noreturn]] void fail(const std::string& what) const;
  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  std::map<std::string, sqlite3_stmt*, std::less<>> cache_;
};
