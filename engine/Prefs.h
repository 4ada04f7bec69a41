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

  // Every entry, sorted by key; a key holding rows (below) reads as the text of their JSON array.
  std::vector<Entry> all() const;

  // Rows: a key may hold a sequence of texts, one row each, beside the values (each row a JSON
  // text, so the sequence reads as one JSON array). Appending writes one row whatever the
  // length, and rows are read from the file when asked for rather than held in memory. They
  // take part in transactions, deleteAll and the writes kept for later as values do.
  void appendRow(const std::string& key, std::string row);
  // Replaces the key's rows with these (none: removes them).
  void setRows(const std::string& key, const std::vector<std::string>& rows);
  // The key's rows, oldest first.
  std::vector<std::string> rows(const std::string& key) const;
  // The key's rows as the text of one JSON array, or nullopt when it holds none.
  std::optional<std::string> rowsText(const std::string& key) const;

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
  // A change to rows not yet in the file: an append, or a clear of one key ("" with all: every key).
  struct RowChange {
    std::string key;
    std::optional<std::string> row;  // none: a clear
    bool all = false;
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
  bool writeRowChange(const RowChange& change);
  std::vector<std::string> rowKeys() const;
  void rowChanged(RowChange change);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* appendRow_ = nullptr;
  sqlite3_stmt* clearRows_ = nullptr;
  bool readOnly_ = false;
  bool fileRead_ = false;
  bool failing_ = false;  // the last flush failed; later failures are not logged again

  std::map<std::string, Value, std::less<>> cache_;
  std::map<std::string, Unreadable, std::less<>> unreadable_;  // rows left in the file as they are
  std::vector<std::pair<std::string, std::string>> moves_;     // unreadable rows to move, not yet in the file
  std::set<std::string> pending_;  // changed in memory, not yet in the file
  // Row changes in order, not yet in the file (a store without a file keeps its rows here).
  std::vector<RowChange> rowChanges_;
  bool rowsTable_ = false;  // the file has the rows table
  bool pendingClear_ = false;      // deleteAll not yet in the file
  int depth_ = 0;                  // transaction nesting
  std::vector<Undo> undo_;
};

}  // namespace engine
