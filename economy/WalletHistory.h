#pragma once
#include <string>
#include <vector>

#include "core/RecordJson.h"
#include "core/WalletEntry.h"

namespace engine {
class Engine;
class Prefs;
}  // namespace engine

// The wallet history, oldest first. It only grows.
class WalletHistory {
 public:
  static WalletHistory& of(engine::Engine& engine);
  explicit WalletHistory(engine::Engine& engine) : engine_(engine) {}

  static inline const std::string Key = "ktGame_VELKO_UserData_WalletDataList";

  void loading_UserData();
  static std::vector<WalletEntry> readWalletData(const RecordJson& stored);
  static RecordJson toJson(const WalletEntry& entry);
  void writeWalletData();

  void addWalletData(const WalletEntry& entry);
  const std::vector<WalletEntry>& myWalleData() { return myData_; }

 private:
  engine::Engine& engine_;
  std::string historyText();

  std::vector<WalletEntry> myData_;
  // The stored text of myData_, so an append does not serialise the whole history again.
  std::string text_ = "[]";
  engine::Prefs* prefs_ = nullptr;
};
