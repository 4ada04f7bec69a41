/*
 * Reads query results and picks the storage engine. The typed reads go through cell, which turns a
 * position outside the result into a StoreError, and they convert between number and text cells,
 * so callers need not know which form an engine delivered.
 */
#include "server/Sql.h"

#include <charconv>

#include "server/PostgresEngine.h"
#include "server/SqliteEngine.h"

const SqlRows::Cell& SqlRows::cell(std::size_t row, int column) const {
  if (row >= rows_.size() || column < 0 || std::size_t(column) >= rows_[row].size())
    throw StoreError("a query answered fewer rows or columns than expected");
  return rows_[row][std::size_t(column)];
}

int64_t SqlRows::int64(std::size_t row, int column) const {
  const Cell& c = cell(row, column);
  // Null reads as 0; a caller that must tell the two apart asks isNull.
  if (c.null) return 0;
  if (c.isNumber) return c.number;
  int64_t n = 0;
  const char* end = c.text.data() + c.text.size();
  auto [at, ec] = std::from_chars(c.text.data(), end, n);
  // The whole text must be a number: "42" gives 42, while "42.5", an empty text or an overflowing
  // value throws.
  if (ec != std::errc() || at != end) throw StoreError("the database answered \"" + c.text + "\" for a number");
  return n;
}

std::string SqlRows::text(std::size_t row, int column) const {
  const Cell& c = cell(row, column);
  if (c.null) return {};
  return c.isNumber ? std::to_string(c.number) : c.text;
}

std::vector<std::string> SqlRows::texts(int column) const {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < rows_.size(); ++i) out.push_back(text(i, column));
  return out;
}

bool isPostgresUrl(std::string_view where) {
  return where.starts_with("postgresql://") || where.starts_with("postgres://");
}

std::unique_ptr<SqlEngine> openSqlEngine(const std::string& where, const SqlOptions& options) {
  if (isPostgresUrl(where)) return std::make_unique<PostgresEngine>(where, options);
  return std::make_unique<SqliteEngine>(where);
}
