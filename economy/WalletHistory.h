#pragma once
#include <string>
#include <vector>

#include "core/RecordStore.h"
#include "core/WalletEntry.h"

namespace engine {
class Engine;
class Prefs;
}  // namespace engine

// The wallet history, oldest first. It only grows. Each entry is stored as a row of its own
// under the history's key (Prefs::appendRow), so an entry costs one appended row however long
// the history is; the rows read as the JSON array the history once was stored as whole
// (format()). A stored whole array, as earlier versions kept it, is moved into rows at load in
// one transaction, so a kill leaves either the array or the rows.
class WalletHistory {
 public:
  static WalletHistory& of(engine::Engine& engine);
  static const RecordFormat<std::vector<WalletEntry>>& format();
  explicit WalletHistory(engine::Engine& engine) : engine_(engine) {}

  void load();
  // Entries are stored as they are added: this only retries writes the store kept for later.
  void save();

  void addWalletData(const WalletEntry& entry);
  // Marks the entry of a credit the server's books did not count (kept in the history, shown
  // quietly); false when no entry has that id.
  bool markNotCounted(const std::string& entryId, const std::string& reason);
  const std::vector<WalletEntry>& myWalleData() const { return entries_; }

 private:
  engine::Engine& engine_;
  engine::Prefs* prefs_ = nullptr;  // from load on
  std::vector<WalletEntry> entries_;
};
