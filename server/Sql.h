#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The storage engines the server runs on (SQLite, PostgreSQL) behind one face. The queries are
// written once, in SQL both engines accept, with parameters $1, $2 ... bound by position.

class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A query text that is a string literal: engines keep its prepared statement by its address.
class SqlText {
 public:
  template <std::size_t N>
  consteval SqlText(const char (&text)[N]) : text_(text) {}  // NOLINT: implicit on purpose
  const char* c_str() const { return text_; }

 private:
  const char* text_;
};

// One bound value: a whole number or a text (viewed, not copied).
class SqlParam {
 public:
  SqlParam(int64_t v) : isText_(false), number_(v) {}  // NOLINT
  SqlParam(int v) : isText_(false), number_(v) {}      // NOLINT
  SqlParam(std::string_view v) : isText_(true), text_(v) {}  // NOLINT
  SqlParam(const std::string& v) : isText_(true), text_(v) {}  // NOLINT
  SqlParam(const char* v) : isText_(true), text_(v) {}  // NOLINT
  bool isText() const { return isText_; }
  int64_t number() const { return number_; }
  std::string_view text() const { return text_; }

 private:
  bool isText_;
  int64_t number_ = 0;
  std::string_view text_;
};

using SqlParams = std::initializer_list<SqlParam>;

// The rows a query answered, read whole. Columns are read as the type the caller expects.
class SqlRows {
 public:
  struct Cell {
    bool null = true;
    bool isNumber = false;
    int64_t number = 0;
    std::string text;
  };

  bool empty() const { return rows_.empty(); }
  std::size_t size() const { return rows_.size(); }
  int64_t int64(std::size_t row, int column) const;
  std::string text(std::size_t row, int column) const;
  bool isNull(std::size_t row, int column) const { return cell(row, column).null; }
  // One column of every row, as text.
  std::vector<std::string> texts(int column) const;

  // For the engines: rows are built cell by cell.
  void startRow(int columns) { rows_.emplace_back(std::size_t(columns)); }
  Cell& last(int column) { return rows_.back()[std::size_t(column)]; }

 private:
  const Cell& cell(std::size_t row, int column) const;
  std::vector<std::vector<Cell>> rows_;
};

// One open transaction on one connection.
class SqlTx {
 public:
  virtual ~SqlTx() = default;
  virtual SqlRows query(SqlText sql, SqlParams params = {}) = 0;
  // A statement without rows; answers how many rows it changed.
  virtual int64_t run(SqlText sql, SqlParams params = {}) = 0;
  // A statement whose answer is not needed: an engine may send it along with the next one. Its
  // failure fails the transaction all the same.
  virtual void queue(SqlText sql, SqlParams params = {}) { run(sql, params); }
  // Several statements without parameters (schema changes).
  virtual void script(const std::string& sql) = 0;
};

class SqlEngine {
 public:
  enum class Kind { Read, Write };
  using Work = std::function<void(SqlTx&)>;

  virtual ~SqlEngine() = default;
  // Runs work in one transaction: committed, and on disk, when transact returns; rolled back
  // when work throws. A write may run work again after a conflict with a concurrent one, so
  // work must not act outside the transaction, nor start another one.
  virtual void transact(Kind kind, const Work& work) = 0;

  // Schema bookkeeping: the version is read under a lock that keeps other processes from
  // upgrading the same database at the same time.
  virtual int64_t lockedSchemaVersion(SqlTx& tx) = 0;
  virtual void setSchemaVersion(SqlTx& tx, int64_t version) = 0;
  // The column type of a generated row id.
  virtual std::string idColumn() const = 0;
  // The tables of the database, without the engine's own bookkeeping.
  virtual std::vector<std::string> tableNames(SqlTx& tx) = 0;

  // Where the data lives, for messages (no password).
  virtual std::string describe() const = 0;
};

struct SqlOptions {
  int maxConnections = 32;  // PostgreSQL: connections kept by one process
};

// A postgresql:// or postgres:// URL opens PostgreSQL; anything else is an SQLite file.
std::unique_ptr<SqlEngine> openSqlEngine(const std::string& where, const SqlOptions& options = {});
bool isPostgresUrl(std::string_view where);
