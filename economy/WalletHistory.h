#pragma once
#include <string>
#include <vector>

#include "core/RecordStore.h"
#include "core/WalletEntry.h"

namespace engine {
class Engine;
}

// The wallet history, oldest first. It only grows.
class WalletHistory {
 public:
  static WalletHistory& of(engine::Engine& engine);
  static const RecordFormat<std::vector<WalletEntry>>& format();
  explicit WalletHistory(engine::Engine& engine) : engine_(engine), history_(format()) {}

  void load();
  void save();

  void addWalletData(const WalletEntry& entry);
  const std::vector<WalletEntry>& myWalleData() const { return history_.record(); }

 private:
  engine::Engine& engine_;
  RecordStore<std::vector<WalletEntry>> history_;
  // The stored text of the history, so an append does not serialise the whole history again.
  std::string text_ = "[]";
};
