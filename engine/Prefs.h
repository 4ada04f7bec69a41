#pragma once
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

  struct Entry {
    std::string key;
    Kind kind;
    Value value;
  };

  enum class Mode {
    ReadWrite,  // creates the file and its folders when missing
    ReadOnly,   // for tools: never creates or changes the file; writes stay in memory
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
  std::set<std::string> pending_;  // changed in memory, not yet in the file
  bool pendingClear_ = false;      // deleteAll not yet in the file
  int depth_ = 0;                  // transaction nesting
  std::vector<Undo> undo_;
};

}  // namespace engine
