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

std::string errorText(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

}  // namespace

Prefs::Prefs(std::filesystem::path file, Mode mode) : file_(std::move(file)) { open(mode); }

Prefs::~Prefs() {
  if (!flush())
    spdlog::error("preference store {}: {} change(s) could not be written and are lost",
                  file_.string(), pending_.size() + (pendingClear_ ? 1 : 0));
  sqlite3_finalize(upsert_);
  sqlite3_finalize(remove_);
  sqlite3_close(db_);
}

void Prefs::giveUp(const std::string& reason) {
  spdlog::error("preference store {}: {}; the file is left as it is and values are kept in "
                "memory for this session",
                file_.string(), reason);
  sqlite3_finalize(upsert_);
  sqlite3_finalize(remove_);
  sqlite3_close(db_);
  upsert_ = remove_ = nullptr;
  db_ = nullptr;
  cache_.clear();
  fileRead_ = false;
}

bool Prefs::exec(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void Prefs::open(Mode mode) {
  std::error_code ec;
  const bool exists = std::filesystem::exists(file_, ec);
  if (mode == Mode::ReadOnly && !exists && !ec) {
    fileRead_ = true;  // nothing stored yet
    return;
  }
  if (mode == Mode::ReadWrite && !exists && file_.has_parent_path()) {
    std::filesystem::create_directories(file_.parent_path(), ec);
    if (ec) return giveUp("cannot create its folder: " + ec.message());
  }
  if (std::filesystem::is_directory(file_, ec)) return giveUp("it is a folder, not a file");

  const int flags = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY
                                           : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  if (sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr) != SQLITE_OK)
    return giveUp("cannot open it: " + errorText(db_));
  sqlite3_busy_timeout(db_, 2000);

  // Look before writing anything: a file that is not our database must stay untouched.
  int objects = -1;
  int appId = 0;
  {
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
  if (objects > 0 && appId != kApplicationId)
    return giveUp("it is a database of some other program, not a preference store");

  readOnly_ = mode == Mode::ReadOnly || sqlite3_db_readonly(db_, "main") == 1;
  if (!readOnly_) {
    // WAL: a commit is one append, and a killed process never leaves a half-written store.
    // synchronous=FULL syncs the log at every commit, so a completed write (money among
    // them) survives a power cut too, not only a killed process.
    if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=FULL"))
      return giveUp("cannot set it up (" + errorText(db_) + ")");
    if (objects == 0 && !createSchema())
      return giveUp("cannot create its table (" + errorText(db_) + ")");
    if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, kind, ival, fval, tval) "
                                "VALUES (?1, ?2, ?3, ?4, ?5)",
                           -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove_, nullptr) !=
            SQLITE_OK)
      return giveUp("it has an unexpected layout (" + errorText(db_) + ")");
  }
  if (objects > 0 && !load()) return giveUp("cannot read it (" + errorText(db_) + ")");
  fileRead_ = true;

  if (readOnly_ && mode == Mode::ReadWrite)
    spdlog::error("preference store {}: the file is read-only; changes are kept in memory for "
                  "this session",
                  file_.string());
}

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

bool Prefs::load() {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, ival, fval, tval FROM prefs", -1, &st,
                         nullptr) != SQLITE_OK)
    return false;
  int skipped = 0;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    if (!k) {
      ++skipped;
      continue;
    }
    std::string key(k, static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    const auto kind = sqlite3_column_int64(st, 1);
    if (kind == static_cast<int>(Kind::Int) && sqlite3_column_type(st, 2) == SQLITE_INTEGER) {
      const auto v = sqlite3_column_int64(st, 2);
      if (v >= INT_MIN && v <= INT_MAX) {
        cache_[std::move(key)] = static_cast<int>(v);
        continue;
      }
    } else if (kind == static_cast<int>(Kind::Float)) {
      if (sqlite3_column_type(st, 2) == SQLITE_INTEGER) {
        cache_[std::move(key)] =
            std::bit_cast<float>(static_cast<uint32_t>(sqlite3_column_int64(st, 2)));
        continue;
      }
      if (sqlite3_column_type(st, 3) == SQLITE_FLOAT ||
          sqlite3_column_type(st, 3) == SQLITE_INTEGER) {
        cache_[std::move(key)] = static_cast<float>(sqlite3_column_double(st, 3));
        continue;
      }
    } else if (kind == static_cast<int>(Kind::String) &&
               sqlite3_column_type(st, 4) == SQLITE_TEXT) {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 4));
      cache_[std::move(key)] = std::string(t, static_cast<size_t>(sqlite3_column_bytes(st, 4)));
      continue;
    }
    ++skipped;
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return false;
  if (skipped > 0)
    spdlog::warn("preference store {}: {} malformed entr{} ignored", file_.string(), skipped,
                 skipped == 1 ? "y" : "ies");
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

const Prefs::Value* Prefs::find(const std::string& key) const {
  auto it = cache_.find(key);
  return it == cache_.end() ? nullptr : &it->second;
}

bool Prefs::hasKey(const std::string& key) const { return cache_.count(key) > 0; }

void Prefs::setInt(const std::string& key, int value) { put(key, value); }
void Prefs::setFloat(const std::string& key, float value) { put(key, value); }
void Prefs::setString(const std::string& key, std::string value) { put(key, std::move(value)); }

void Prefs::put(const std::string& key, Value value) {
  std::optional<Value> previous;
  auto [it, inserted] = cache_.try_emplace(key, std::move(value));
  if (!inserted) {
    previous = std::move(it->second);
    it->second = std::move(value);
  }
  changed(key, std::move(previous));
}

void Prefs::deleteKey(const std::string& key) {
  auto it = cache_.find(key);
  if (it == cache_.end()) return;
  std::optional<Value> previous = std::move(it->second);
  cache_.erase(it);
  changed(key, std::move(previous));
}

void Prefs::deleteAll() {
  if (depth_ > 0)
    for (auto& [key, value] : cache_) undo_.push_back({key, std::move(value)});
  cache_.clear();
  pendingClear_ = true;
  if (depth_ == 0) flush();
}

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
  pending_.insert(undo.key);
}

void Prefs::transaction(const std::function<void()>& writes) {
  const size_t mark = undo_.size();
  const bool clearBefore = pendingClear_;
  ++depth_;
  try {
    writes();
  } catch (...) {
    --depth_;
    while (undo_.size() > mark) {
      restore(undo_.back());
      undo_.pop_back();
    }
    // Keys a rolled-back deleteAll removed are back in the cache and pending again.
    pendingClear_ = clearBefore;
    if (depth_ == 0) flush();
    throw;
  }
  --depth_;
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

std::vector<Prefs::Entry> Prefs::all() const {
  std::vector<Entry> out;
  out.reserve(cache_.size());
  for (const auto& [key, value] : cache_)
    out.push_back({key, static_cast<Kind>(value.index()), value});
  return out;
}

bool Prefs::writeKey(const std::string& key) {
  auto it = cache_.find(key);
  sqlite3_stmt* st = it == cache_.end() ? remove_ : upsert_;
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (it != cache_.end()) {
    const Value& v = it->second;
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

// Writes every pending change in one SQLite transaction, so earlier failed writes and a
// transaction's set of writes land in the file together or not at all.
bool Prefs::flush() {
  if (!persistent() || (pending_.empty() && !pendingClear_)) return true;
  bool ok = exec("BEGIN IMMEDIATE");
  if (ok && pendingClear_) ok = exec("DELETE FROM prefs");
  for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) ok = writeKey(*it);
  if (ok) ok = exec("COMMIT");
  if (!ok) {
    const std::string why = errorText(db_);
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
  pending_.clear();
  pendingClear_ = false;
  if (failing_) {
    spdlog::info("preference store {}: writing works again", file_.string());
    failing_ = false;
  }
  return true;
}

}  // namespace engine
