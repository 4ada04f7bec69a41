/*
 * Works out from the schema scripts which tables belong to this server and refuses a database that
 * holds others. Names are compared in lower case on both sides, so a difference in case alone does
 * not make a table foreign.
 */
#include "server/ForeignTables.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

bool nameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

// The match is on plain text: the keywords must be separated by single spaces, and a name runs to
// the first character that is not a letter, digit or underscore. A match with no such name after
// it is skipped.
std::vector<std::string> tablesCreatedBy(std::string_view script) {
  const std::string text = lower(script);
  std::vector<std::string> names;
  constexpr std::string_view kCreate = "create table ", kIfNotExists = "if not exists ";
  for (std::size_t at = text.find(kCreate); at != std::string::npos; at = text.find(kCreate, at + 1)) {
    std::size_t from = at + kCreate.size();
    if (text.compare(from, kIfNotExists.size(), kIfNotExists) == 0) from += kIfNotExists.size();
    std::size_t to = from;
    while (to < text.size() && nameChar(text[to])) ++to;
    if (to > from) names.push_back(text.substr(from, to - from));
  }
  return names;
}

void refuseForeignTables(SqlEngine& engine, SqlTx& tx, std::span<const std::string_view> steps) {
  std::set<std::string> known;
  for (std::string_view step : steps)
    for (std::string& name : tablesCreatedBy(step)) known.insert(std::move(name));
  std::string foreign;
  for (const std::string& name : engine.tableNames(tx))
    if (!known.count(lower(name))) foreign += (foreign.empty() ? "" : ", ") + name;
  if (!foreign.empty())
    throw StoreError(engine.describe() + " holds tables this server does not keep (" + foreign +
                     "): it is another program's database, and is left as it is");
}
