#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Key-value preference store in one SQLite file, read whole into memory at open. Every
// completed set or delete is committed and synced to the file before it returns, so it
// survives the process being killed and a power cut. When the file cannot be read or written the store logs why and goes
// on in memory; it never throws for a bad file and never overwrites one it could not read.
class Prefs {
 public:
  enum class Kind { Int = 0, Float = 1, String = 2 };
  using Value = std::variant<int, float, std::string>;  // alternative index == Kind

  // A stored row whose columns hold no value of its kind: a text kind holding a blob or NULL,
  // an integer beyond 32 bits, an unknown kind. It reads as absent, stays in the file as it is,
  // and is never written over unseen: keepAside moves it away, and a set of its key does so
  // first (with an error in the log).
  struct Unreadable {
    std::string what;  // what the row holds, for the log
  };
  // What is stored under a key: nothing, a value, or an unreadable row.
  using Stored = std::variant<std::monostate, Value, Unreadable>;

  // One row as SQLite holds it (column types as SQLite numbers them), and what the store
  // makes of it.
  enum class ColumnType { Integer = 1, Real = 2, Text = 3, Blob = 4, Null = 5 };
  struct Column {
    ColumnType type = ColumnType::Null;
    int64_t integer = 0;
    double real = 0;
    std::string bytes;  // a text's or a blob's
  };
  struct Row {
    int64_t kind = 0;
    Column ival, fval, tval;
  };
  static std::variant<Value, Unreadable> readRow(const Row& row);

  struct Entry {
    std::string key;
    Kind kind;
    Value value;
  };

  enum class Mode {
    ReadWrite,  // creates the file and its folders when missing
    ReadOnly,   // for tools: never creates or changes the file; writes stay in memory
    Throwaway,  // as ReadWrite, but nothing is synced to the disk: a store no one keeps
  };

  static constexpr std::string_view defaultFileName() { return "prefs.sqlite"; }

  explicit Prefs(std::filesystem::path file, Mode mode = Mode::ReadWrite);
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // A key stored with another kind reads as the default.
  int getInt(const std::string& key, int def = 0) const;
  float getFloat(const std::string& key, float def = 0) const;
  std::string getString(const std::string& key, std::string def = "") const;
  const Value* find(const std::string& key) const;
  bool hasKey(const std::string& key) const;
  Stored stored(const std::string& key) const;

  // Moves what is stored under `key` (a value or an unreadable row, as it is) to the first free
  // key among key + "_unreadable", key + "_unreadable_2", … and returns that key; "" when
  // nothing is stored there. Inside a transaction, moving a value is undone with it; moving an
  // unreadable row is not (the row is safe under either key).
  std::string keepAside(const std::string& key);

  void setInt(const std::string& key, int value);
  void setFloat(const std::string& key, float value);
  void setString(const std::string& key, std::string value);
  void deleteKey(const std::string& key);
  void deleteAll();

  // Retries writes that failed earlier (a full disk, a locked file); otherwise nothing to do.
  void save();

  // Every entry, sorted by key.
  std::vector<Entry> all() const;

  // The writes made inside reach the file together or not at all. An exception thrown out of
  // `writes` undoes them in memory too and is passed on. Nested calls join the outer one.
  void transaction(const std::function<void()>& writes);

  // Writes reach the file.
  bool persistent() const { return db_ != nullptr && !readOnly_; }
  // The values came from the file (or there was no file yet), as opposed to a file that could
  // not be read.
  bool fileRead() const { return fileRead_; }
  const std::filesystem::path& file() const { return file_; }
  // SQLite's synchronous level on the store's own connection (2 is FULL); none without a file.
  std::optional<int> synchronous() const;

 private:
  struct Undo {
    std::string key;
    std::optional<Value> previous;
  };

  void open(Mode mode);
  bool createSchema();
  bool load();
  void giveUp(const std::string& reason);
  bool exec(const char* sql);
  void put(const std::string& key, Value value);
  std::string freeBackupKey(const std::string& key) const;
  bool moveRow(const std::string& from, const std::string& to);
  void changed(const std::string& key, std::optional<Value> previous);
  void restore(Undo& undo);
  bool flush();
  bool writeKey(const std::string& key);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  bool readOnly_ = false;
  bool fileRead_ = false;
  bool failing_ = false;  // the last flush failed; later failures are not logged again

  std::map<std::string, Value, std::less<>> cache_;
  std::map<std::string, Unreadable, std::less<>> unreadable_;  // rows left in the file as they are
  std::vector<std::pair<std::string, std::string>> moves_;     // unreadable rows to move, not yet in the file
  std::set<std::string> pending_;  // changed in memory, not yet in the file
  bool pendingClear_ = false;      // deleteAll not yet in the file
  int depth_ = 0;                  // transaction nesting
  std::vector<Undo> undo_;
};

}  // namespace engine
