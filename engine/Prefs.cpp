/*
 * Keeps preferences in an in-memory map backed by an SQLite file. Opening checks that the file
 * belongs to this store, prepares the write statements and loads the readable entries; a file it
 * cannot use goes to giveUp, which leaves a memory-only store. Value reads come from the map,
 * while a write changes the map, notes the key as pending and, outside a transaction, runs flush.
 * flush replays the queued clear, moves, keys and row changes in that order inside one SQLite
 * transaction, and a failure leaves them queued for the next attempt. Row sequences are read from
 * the file and overlaid with the queued changes.
 */
#include "engine/Prefs.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <system_error>

namespace engine {
namespace {

// Marks the file as ours, so a database of some other program is never mistaken for a store.
constexpr int kApplicationId = 0x50454c4c;  // "PELL"

// The primary key (key, seq) without a rowid stores one key's rows side by side in sequence order,
// so reading them in order and finding the largest seq both follow the table's own tree.
constexpr const char* kRowsTable =
    "CREATE TABLE IF NOT EXISTS prefs_rows(key TEXT NOT NULL, seq INTEGER NOT NULL, tval TEXT NOT NULL, "
    "PRIMARY KEY(key, seq)) WITHOUT ROWID";

// A null handle means SQLite could not even allocate the connection, so there is no object to ask
// for a message.
std::string errorText(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

}  // namespace

Prefs::Prefs(std::filesystem::path file, Mode mode) : file_(std::move(file)) { open(mode); }

Prefs::~Prefs() {
  // Last chance for writes that failed earlier. A store without a writable file gets true from
  // flush, so its memory-only changes are not reported as lost.
  if (!flush())
    spdlog::error("preference store {}: {} change(s) could not be written and are lost",
                  file_.string(), pending_.size() + rowChanges_.size() + (pendingClear_ ? 1 : 0));
  // Statements go before the connection: sqlite3_close refuses to close while one is still open.
  // Finalizing or closing null does nothing, which covers a store that has no file.
  sqlite3_finalize(upsert_);
  sqlite3_finalize(remove_);
  sqlite3_finalize(appendRow_);
  sqlite3_finalize(clearRows_);
  sqlite3_close(db_);
}

// Turns the store into a memory-only one. Callers in open build the reason from errorText(db_)
// before the call, because the connection is closed here.
void Prefs::giveUp(const std::string& reason) {
  spdlog::error("preference store {}: {}; the file is left as it is and values are kept in "
                "memory for this session",
                file_.string(), reason);
  sqlite3_finalize(upsert_);
  sqlite3_finalize(remove_);
  sqlite3_finalize(appendRow_);
  sqlite3_finalize(clearRows_);
  sqlite3_close(db_);
  // The destructor finalizes and closes these again, so they must be null by then. A null db_ also
  // makes persistent() false, which stops flush from touching the file.
  upsert_ = remove_ = appendRow_ = clearRows_ = nullptr;
  db_ = nullptr;
  rowsTable_ = false;
  // Drops entries from a load that broke off midway, so a partly read file does not pass for a
  // complete one.
  cache_.clear();
  fileRead_ = false;
}

// Result rows are discarded, and the error message stays on the connection, where errorText can
// fetch it until the next SQLite call.
bool Prefs::exec(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void Prefs::open(Mode mode) {
  std::error_code ec;
  const bool exists = std::filesystem::exists(file_, ec);
  // A missing file is normal for a reader: the store is empty, yet counts as read. If the
  // existence check itself failed, the code goes on so that the open below reports the problem.
  if (mode == Mode::ReadOnly && !exists && !ec) {
    fileRead_ = true;  // nothing stored yet
    return;
  }
  if (mode != Mode::ReadOnly && !exists && file_.has_parent_path()) {
    std::filesystem::create_directories(file_.parent_path(), ec);
    if (ec) return giveUp("cannot create its folder: " + ec.message());
  }
  if (std::filesystem::is_directory(file_, ec)) return giveUp("it is a folder, not a file");

  const int flags = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY
                                           : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  // SQLite usually hands back a connection even when opening fails; it supplies the message here
  // and is closed by giveUp.
  if (sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr) != SQLITE_OK)
    return giveUp("cannot open it: " + errorText(db_));
  // Waits up to 2000 ms for another connection's lock before a statement fails as busy.
  sqlite3_busy_timeout(db_, 2000);

  // Look before writing anything: a file that is not our database must stay untouched.
  int objects = -1;
  int appId = 0;
  {
    // SQLite opens files lazily, so this first query is what exposes a file that is not a
    // database; objects then stays -1. A new or empty file gives 0.
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT count(*) FROM sqlite_master", -1, &st, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      objects = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    if (objects < 0) return giveUp("cannot read it (" + errorText(db_) + ")");
    st = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA application_id", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      appId = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
  }
  // An empty database carries no id yet and is accepted, to be stamped by createSchema. One that
  // already has tables must carry the id.
  if (objects > 0 && appId != kApplicationId)
    return giveUp("it is a database of some other program, not a preference store");

  // SQLite falls back to a read-only connection when the file is write-protected, so a store asked
  // for as writable can still end up here as read-only.
  readOnly_ = mode == Mode::ReadOnly || sqlite3_db_readonly(db_, "main") == 1;
  if (!readOnly_) {
    // WAL: a commit is one append, and a killed process never leaves a half-written store.
    // synchronous=FULL syncs the log at every commit, so a completed write (money among
    // them) survives a power cut too, not only a killed process.
    const char* sync = mode == Mode::Throwaway ? "PRAGMA synchronous=OFF" : "PRAGMA synchronous=FULL";
    if (!exec("PRAGMA journal_mode=WAL") || !exec(sync))
      return giveUp("cannot set it up (" + errorText(db_) + ")");
    // This follows the journal mode change because SQLite cannot switch to WAL inside a
    // transaction, and createSchema opens one.
    if (objects == 0 && !createSchema())
      return giveUp("cannot create its table (" + errorText(db_) + ")");
    // Stores from before rows were kept get their table now.
    if (!exec(kRowsTable)) return giveUp("cannot create its rows table (" + errorText(db_) + ")");
    // Preparing also checks the layout: a table lacking one of the named columns fails here,
    // before any value has been loaded or written.
    if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, kind, ival, fval, tval) "
                                "VALUES (?1, ?2, ?3, ?4, ?5)",
                           -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove_, nullptr) !=
            SQLITE_OK ||
        // The next number is the key's largest plus one: one step down the table's key.
        sqlite3_prepare_v2(db_, "INSERT INTO prefs_rows(key, seq, tval) VALUES (?1, "
                                "(SELECT IFNULL(MAX(seq), 0) + 1 FROM prefs_rows WHERE key = ?1), ?2)",
                           -1, &appendRow_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM prefs_rows WHERE key = ?1", -1, &clearRows_, nullptr) != SQLITE_OK)
      return giveUp("it has an unexpected layout (" + errorText(db_) + ")");
  }
  {
    sqlite3_stmt* st = nullptr;
    // Preparing fails when the table does not exist, as in an older store opened read-only, where
    // it could not be created above. rows and rowKeys then skip the file.
    rowsTable_ = sqlite3_prepare_v2(db_, "SELECT 1 FROM prefs_rows LIMIT 1", -1, &st, nullptr) == SQLITE_OK;
    sqlite3_finalize(st);
  }
  // With no objects at the first look there is nothing to load, and a read-only empty file has no
  // prefs table to query.
  if (objects > 0 && !load()) return giveUp("cannot read it (" + errorText(db_) + ")");
  fileRead_ = true;

  if (readOnly_ && mode != Mode::ReadOnly)
    spdlog::error("preference store {}: the file is read-only; changes are kept in memory for "
                  "this session",
                  file_.string());
}

// Stamps the id and creates the table in one transaction. Were the table committed without the id,
// the next open would take the file for another program's.
bool Prefs::createSchema() {
  if (!exec("BEGIN IMMEDIATE")) return false;
  const std::string setId = "PRAGMA application_id = " + std::to_string(kApplicationId);
  const bool ok = exec(setId.c_str()) &&
                  exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
                       "kind INTEGER NOT NULL, ival INTEGER, fval REAL, tval TEXT)") &&
                  exec("COMMIT");
  if (!ok) exec("ROLLBACK");
  return ok;
}

namespace {

// Gives numbers in full but only the size of texts and blobs, so log lines stay short and hold no
// stored text.
std::string describe(const Prefs::Column& c) {
  switch (c.type) {
    case Prefs::ColumnType::Integer: return "the integer " + std::to_string(c.integer);
    case Prefs::ColumnType::Real: return "the real number " + std::to_string(c.real);
    case Prefs::ColumnType::Text: return "a text of " + std::to_string(c.bytes.size()) + " bytes";
    case Prefs::ColumnType::Blob: return "a blob of " + std::to_string(c.bytes.size()) + " bytes";
    case Prefs::ColumnType::Null: break;
  }
  return "NULL";
}

Prefs::Column column(sqlite3_stmt* st, int i) {
  Prefs::Column c;
  // The cast relies on ColumnType using SQLite's own type codes. The type is asked for first,
  // since reading a column in another form may convert it.
  c.type = static_cast<Prefs::ColumnType>(sqlite3_column_type(st, i));
  switch (c.type) {
    case Prefs::ColumnType::Integer: c.integer = sqlite3_column_int64(st, i); break;
    case Prefs::ColumnType::Real: c.real = sqlite3_column_double(st, i); break;
    case Prefs::ColumnType::Text:
    case Prefs::ColumnType::Blob: {
      // SQLite returns null for a zero-length blob, hence the check. The length is taken after the
      // pointer and may cover embedded zero bytes, which assign keeps.
      const void* bytes = sqlite3_column_blob(st, i);
      c.bytes.assign(static_cast<const char*>(bytes), bytes ? static_cast<size_t>(sqlite3_column_bytes(st, i)) : 0);
      break;
    }
    case Prefs::ColumnType::Null: break;
  }
  return c;
}

}  // namespace

// Checks the column types against the row's kind instead of letting SQLite convert them, so a
// damaged entry is noticed rather than read as 0 or empty text. An integer entry holding
// 3000000000, for example, comes back as Unreadable with "beyond 32 bits".
std::variant<Prefs::Value, Prefs::Unreadable> Prefs::readRow(const Row& row) {
  switch (row.kind) {
    case static_cast<int>(Kind::Int):
      if (row.ival.type == ColumnType::Integer && row.ival.integer >= INT_MIN && row.ival.integer <= INT_MAX)
        return Value{static_cast<int>(row.ival.integer)};
      return Unreadable{"an integer entry holding " + describe(row.ival) +
                        (row.ival.type == ColumnType::Integer ? ", beyond 32 bits" : "")};
    case static_cast<int>(Kind::Float):
      // The exact bits ride in ival; fval is for other readers of the file.
      if (row.ival.type == ColumnType::Integer)
        return Value{std::bit_cast<float>(static_cast<uint32_t>(row.ival.integer))};
      // Without bits in ival, the plain number is used. A whole number may arrive as an integer,
      // so that type is accepted too.
      if (row.fval.type == ColumnType::Real) return Value{static_cast<float>(row.fval.real)};
      if (row.fval.type == ColumnType::Integer) return Value{static_cast<float>(row.fval.integer)};
      return Unreadable{"a float entry holding " + describe(row.ival) + " and " + describe(row.fval)};
    case static_cast<int>(Kind::String):
      if (row.tval.type == ColumnType::Text) return Value{row.tval.bytes};
      return Unreadable{"a text entry holding " + describe(row.tval)};
    default:
      return Unreadable{"an entry of the unknown kind " + std::to_string(row.kind)};
  }
}

// Sorts the rows into cache_ and unreadable_. A malformed row is counted and skipped; false is
// returned only when the query itself fails.
bool Prefs::load() {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, ival, fval, tval FROM prefs", -1, &st,
                         nullptr) != SQLITE_OK)
    return false;
  int skipped = 0;
  std::string first;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    if (!k) {
      ++skipped;  // a row without a key cannot be reached, so it is never written over either
      continue;
    }
    std::string key(k, static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    Row row{sqlite3_column_int64(st, 1), column(st, 2), column(st, 3), column(st, 4)};
    auto read = readRow(row);
    if (Value* v = std::get_if<Value>(&read)) {
      cache_[std::move(key)] = std::move(*v);
      continue;
    }
    if (first.empty()) first = key;
    unreadable_[std::move(key)] = std::move(std::get<Unreadable>(read));
    ++skipped;
  }
  sqlite3_finalize(st);
  // The loop ends on any code other than a row. Anything but SQLITE_DONE means the read broke off,
  // and what was loaded so far is incomplete.
  if (rc != SQLITE_DONE) return false;
  if (skipped > 0)
    spdlog::warn("preference store {}: {} malformed entr{} (the first under \"{}\") read as absent and left "
                 "in the file as {}",
                 file_.string(), skipped, skipped == 1 ? "y" : "ies", first, skipped == 1 ? "it is" : "they are");
  return true;
}

int Prefs::getInt(const std::string& key, int def) const {
  const Value* v = find(key);
  return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : def;
}

float Prefs::getFloat(const std::string& key, float def) const {
  const Value* v = find(key);
  return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : def;
}

std::string Prefs::getString(const std::string& key, std::string def) const {
  const Value* v = find(key);
  return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : def;
}

// The pointer leads into the cache and stays valid until that key is deleted or the cache is
// cleared; setting the key changes the value behind it.
const Prefs::Value* Prefs::find(const std::string& key) const {
  auto it = cache_.find(key);
  return it == cache_.end() ? nullptr : &it->second;
}

bool Prefs::hasKey(const std::string& key) const { return cache_.count(key) > 0; }

// Unlike find, this tells an absent key from one whose row could not be read. A key is in at most
// one of the two maps, since put moves an unreadable row away first.
Prefs::Stored Prefs::stored(const std::string& key) const {
  if (const Value* v = find(key)) return *v;
  if (auto it = unreadable_.find(key); it != unreadable_.end()) return it->second;
  return std::monostate{};
}

// For "gold" it tries "gold_unreadable", then "gold_unreadable_2", "gold_unreadable_3" and so on.
// Pending deletes count as taken too: moves run before key writes, so such a delete would remove
// the row just moved there.
std::string Prefs::freeBackupKey(const std::string& key) const {
  // A key with a write still pending is not free either: that write would land on the moved row.
  auto taken = [this](const std::string& k) {
    return cache_.count(k) > 0 || unreadable_.count(k) > 0 || pending_.count(k) > 0;
  };
  std::string candidate = key + "_unreadable";
  for (int n = 2; taken(candidate); ++n) candidate = key + "_unreadable_" + std::to_string(n);
  return candidate;
}

// A readable value is copied and deleted through the normal write path. An unreadable row cannot
// be rewritten from memory, so its move is queued for moveRow to carry out in the file.
std::string Prefs::keepAside(const std::string& key) {
  if (auto it = cache_.find(key); it != cache_.end()) {
    const std::string backup = freeBackupKey(key);
    Value value = it->second;
    // The transaction makes the copy and the delete reach the file together, so a crash between
    // them cannot lose or double the value.
    transaction([&] {
      put(backup, std::move(value));
      deleteKey(key);
    });
    return backup;
  }
  auto bad = unreadable_.find(key);
  if (bad == unreadable_.end()) return {};
  const std::string backup = freeBackupKey(key);
  Unreadable row = std::move(bad->second);
  unreadable_.erase(bad);
  unreadable_.emplace(backup, std::move(row));
  // No undo entry is made, so a rollback leaves this move queued and the next flush performs it.
  moves_.emplace_back(key, backup);
  if (depth_ == 0) flush();
  return backup;
}

void Prefs::setInt(const std::string& key, int value) { put(key, value); }
void Prefs::setFloat(const std::string& key, float value) { put(key, value); }
void Prefs::setString(const std::string& key, std::string value) { put(key, std::move(value)); }

void Prefs::put(const std::string& key, Value value) {
  if (auto bad = unreadable_.find(key); bad != unreadable_.end()) {
    // Copied first because keepAside moves the entry out from under the iterator.
    const std::string what = bad->second.what;
    const std::string backup = keepAside(key);
    spdlog::error("preference store {}: \"{}\" held {}; that entry is kept as it is under \"{}\" before "
                  "\"{}\" is written",
                  file_.string(), key, what, backup, key);
  }
  std::optional<Value> previous;
  // try_emplace leaves value untouched when the key already exists, so it can still be moved from
  // below.
  auto [it, inserted] = cache_.try_emplace(key, std::move(value));
  if (!inserted) {
    previous = std::move(it->second);
    it->second = std::move(value);
  }
  changed(key, std::move(previous));
}

// Looks in the cache alone: an unreadable row under this key stays where it is, and so do rows
// kept by appendRow.
void Prefs::deleteKey(const std::string& key) {
  auto it = cache_.find(key);
  if (it == cache_.end()) return;
  std::optional<Value> previous = std::move(it->second);
  cache_.erase(it);
  changed(key, std::move(previous));
}

void Prefs::deleteAll() {
  // Inside a transaction the values move to the undo list before the cache is emptied, so a
  // rollback can put them back.
  if (depth_ > 0)
    for (auto& [key, value] : cache_) undo_.push_back({key, std::move(value)});
  cache_.clear();
  unreadable_.clear();
  moves_.clear();
  pendingClear_ = true;
  // The clear takes its place in the row queue, so appends queued before it vanish and those
  // queued after it survive.
  rowChanges_.push_back({{}, std::nullopt, true});
  if (depth_ == 0) flush();
}

// The cache must already hold the new state. An empty previous means the key did not exist, and
// restore will erase it again.
void Prefs::changed(const std::string& key, std::optional<Value> previous) {
  pending_.insert(key);
  if (depth_ > 0)
    undo_.push_back({key, std::move(previous)});
  else
    flush();
}

void Prefs::restore(Undo& undo) {
  if (undo.previous)
    cache_.insert_or_assign(undo.key, std::move(*undo.previous));
  else
    cache_.erase(undo.key);
  // The key is marked again so that the next flush writes the restored state, whatever the file
  // holds by then.
  pending_.insert(undo.key);
}

void Prefs::transaction(const std::function<void()>& writes) {
  // The marks separate this call's changes from those of an enclosing transaction. A nested call
  // that throws undoes just its own part, and the outer one may catch the exception and go on.
  const size_t mark = undo_.size();
  const size_t rowMark = rowChanges_.size();
  const bool clearBefore = pendingClear_;
  ++depth_;
  try {
    writes();
  } catch (...) {
    --depth_;
    // Undone newest first, so the oldest value wins. A key set from 1 to 2 to 3 leaves undo
    // entries 1 and 2; restoring 2 and then 1 ends at 1.
    while (undo_.size() > mark) {
      restore(undo_.back());
      undo_.pop_back();
    }
    // Keys a rolled-back deleteAll removed are back in the cache and pending again.
    pendingClear_ = clearBefore;
    rowChanges_.resize(rowMark);
    if (depth_ == 0) flush();
    throw;
  }
  --depth_;
  // A nested call that succeeds keeps its undo entries, because the outer transaction may still
  // fail and need them.
  if (depth_ == 0) {
    undo_.clear();
    flush();
  }
}

void Prefs::save() { flush(); }

std::optional<int> Prefs::synchronous() const {
  if (!db_) return std::nullopt;
  sqlite3_stmt* st = nullptr;
  std::optional<int> level;
  if (sqlite3_prepare_v2(db_, "PRAGMA synchronous", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    level = sqlite3_column_int(st, 0);
  sqlite3_finalize(st);
  return level;
}

// Values and row sequences merge into one sorted map. When a key has both, the value is listed.
// The dereference holds because rowKeys returns just those keys that have at least one row.
std::vector<Prefs::Entry> Prefs::all() const {
  std::map<std::string, Value> entries(cache_.begin(), cache_.end());
  for (const std::string& key : rowKeys())
    if (!entries.count(key)) entries.emplace(key, *rowsText(key));
  std::vector<Entry> out;
  out.reserve(entries.size());
  for (auto& [key, value] : entries) out.push_back({key, static_cast<Kind>(value.index()), std::move(value)});
  return out;
}

void Prefs::rowChanged(RowChange change) {
  rowChanges_.push_back(std::move(change));
  if (depth_ == 0) flush();
}

void Prefs::appendRow(const std::string& key, std::string row) { rowChanged({key, std::move(row)}); }

void Prefs::setRows(const std::string& key, const std::vector<std::string>& rows) {
  // The transaction holds back the flush that rowChanged would run after each step, so the file
  // never shows the key cleared but not yet refilled.
  transaction([&] {
    rowChanged({key, std::nullopt});
    for (const std::string& row : rows) rowChanged({key, row});
  });
}

std::vector<std::string> Prefs::rows(const std::string& key) const {
  std::vector<std::string> out;
  if (db_ && rowsTable_) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT tval FROM prefs_rows WHERE key = ?1 ORDER BY seq", -1, &st, nullptr) ==
        SQLITE_OK) {
      sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      while (sqlite3_step(st) == SQLITE_ROW) {
        const void* bytes = sqlite3_column_blob(st, 0);
        out.emplace_back(static_cast<const char*>(bytes), bytes ? static_cast<size_t>(sqlite3_column_bytes(st, 0)) : 0);
      }
    }
    sqlite3_finalize(st);
  }
  // Replays the queued changes over what the file gave. With "1" and "2" in the file and a queued
  // clear followed by an append of "3", the result is just "3".
  for (const RowChange& change : rowChanges_) {
    if (change.all || (change.key == key && !change.row))
      out.clear();
    else if (change.key == key)
      out.push_back(*change.row);
  }
  return out;
}

// Rows are joined as they are, without quoting, so each must already be JSON: {"n":1} and 2 become
// [{"n":1},2].
std::optional<std::string> Prefs::rowsText(const std::string& key) const {
  const std::vector<std::string> list = rows(key);
  if (list.empty()) return std::nullopt;
  std::string text = "[";
  for (const std::string& row : list) {
    if (text.size() > 1) text += ',';
    text += row;
  }
  return text + "]";
}

std::vector<std::string> Prefs::rowKeys() const {
  std::set<std::string> keys;
  if (db_ && rowsTable_) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT DISTINCT key FROM prefs_rows", -1, &st, nullptr) == SQLITE_OK)
      while (sqlite3_step(st) == SQLITE_ROW)
        keys.emplace(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                     static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    sqlite3_finalize(st);
  }
  // Queued appends can introduce keys the file lacks, and queued clears can empty keys it has. The
  // candidates are therefore checked through rows() below, at the cost of a query per key.
  for (const RowChange& change : rowChanges_)
    if (change.row) keys.insert(change.key);
  std::vector<std::string> out;
  for (const std::string& key : keys)
    if (!rows(key).empty()) out.push_back(key);
  return out;
}

bool Prefs::writeRowChange(const RowChange& change) {
  if (change.all) return exec("DELETE FROM prefs_rows");
  sqlite3_stmt* st = change.row ? appendRow_ : clearRows_;
  // Statements are reused, and bindings survive a reset, so both are cleared before new ones are
  // set.
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  sqlite3_bind_text(st, 1, change.key.data(), static_cast<int>(change.key.size()), SQLITE_TRANSIENT);
  if (change.row) sqlite3_bind_text64(st, 2, change.row->data(), change.row->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  const int rc = sqlite3_step(st);
  sqlite3_reset(st);
  return rc == SQLITE_DONE;
}

// pending_ records only names; the cache decides what is written. A key present there is upserted
// and an absent one deleted, so several changes to a key collapse into its final state.
bool Prefs::writeKey(const std::string& key) {
  auto it = cache_.find(key);
  sqlite3_stmt* st = it == cache_.end() ? remove_ : upsert_;
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (it != cache_.end()) {
    const Value& v = it->second;
    // Columns left unbound are stored as NULL. Clearing the old bindings above keeps an integer
    // entry from inheriting the fval or tval of the key written before it.
    sqlite3_bind_int(st, 2, static_cast<int>(v.index()));
    if (const int* i = std::get_if<int>(&v)) sqlite3_bind_int(st, 3, *i);
    if (const float* f = std::get_if<float>(&v)) {
      // SQLite turns NaN into NULL and -0.0 into 0, so the exact bits ride along in ival.
      sqlite3_bind_int64(st, 3, std::bit_cast<uint32_t>(*f));
      sqlite3_bind_double(st, 4, *f);
    }
    if (const auto* s = std::get_if<std::string>(&v))
      sqlite3_bind_text64(st, 5, s->data(), s->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }
  const int rc = sqlite3_step(st);
  sqlite3_reset(st);
  return rc == SQLITE_DONE;
}

// Renames the row in place, so its kind and columns stay exactly as they were without passing
// through this program. A row that is no longer there still counts as success, as the update then
// matches nothing.
bool Prefs::moveRow(const std::string& from, const std::string& to) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "UPDATE prefs SET key = ?2 WHERE key = ?1", -1, &st, nullptr) != SQLITE_OK) return false;
  sqlite3_bind_text(st, 1, from.data(), static_cast<int>(from.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 2, to.data(), static_cast<int>(to.size()), SQLITE_TRANSIENT);
  const int rc = sqlite3_step(st);
  sqlite3_finalize(st);
  return rc == SQLITE_DONE;
}

// Writes every pending change in one SQLite transaction, so earlier failed writes and a
// transaction's set of writes land in the file together or not at all.
bool Prefs::flush() {
  // A store without a writable file reports success and keeps its queues; rowChanges_ is then
  // where its new rows live.
  if (!persistent() || (pending_.empty() && !pendingClear_ && moves_.empty() && rowChanges_.empty())) return true;
  // IMMEDIATE takes the write lock at the start, so a file locked by another connection fails
  // here, before any change is made.
  bool ok = exec("BEGIN IMMEDIATE");
  if (ok && pendingClear_) ok = exec("DELETE FROM prefs");
  // Unreadable rows move before any write, so a write of their old key never replaces them.
  for (auto it = moves_.begin(); ok && it != moves_.end(); ++it) ok = moveRow(it->first, it->second);
  for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) ok = writeKey(*it);
  // Row changes run in the order they were made, since a clear and an append give different
  // results when swapped.
  for (auto it = rowChanges_.begin(); ok && it != rowChanges_.end(); ++it) ok = writeRowChange(*it);
  if (ok) ok = exec("COMMIT");
  if (!ok) {
    // Fetched before the rollback, whose own result would replace the message.
    const std::string why = errorText(db_);
    // SQLite may already have rolled back by itself, for instance on a full disk, or BEGIN may
    // have failed; there is then no transaction to end.
    if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK");
    if (!failing_)
      spdlog::error("preference store {}: cannot write ({}); the values are kept in memory and "
                    "written again with the next change or save",
                    file_.string(), why);
    else
      spdlog::debug("preference store {}: still cannot write ({})", file_.string(), why);
    failing_ = true;
    return false;
  }
  // The queues are emptied only after a successful commit. Until then they stay complete, so a
  // retry repeats the whole set.
  pending_.clear();
  moves_.clear();
  rowChanges_.clear();
  pendingClear_ = false;
  if (failing_) {
    spdlog::info("preference store {}: writing works again", file_.string());
    failing_ = false;
  }
  return true;
}

}  // namespace engine
