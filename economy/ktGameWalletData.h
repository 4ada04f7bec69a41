#pragma once
#include <string>
#include <vector>

#include "core/RecordJson.h"
#include "core/walletData.h"

namespace engine {
class Engine;
class Prefs;
}  // namespace engine

// The wallet history, oldest first. It only grows.
class ktGameWalletData {
 public:
  static ktGameWalletData& of(engine::Engine& engine);
  explicit ktGameWalletData(engine::Engine& engine) : engine_(engine) {}

  static inline const std::string Key = "ktGame_VELKO_UserData_WalletDataList";

  void loading_UserData();
  static std::vector<walletData> readWalletData(const RecordJson& stored);
  static RecordJson toJson(const walletData& entry);
  void writeWalletData();

  void addWalletData(const walletData& entry);
  const std::vector<walletData>& myWalleData() { return myData_; }

 private:
  engine::Engine& engine_;
  std::string historyText();

  std::vector<walletData> myData_;
  // The stored text of myData_, so an append does not serialise the whole history again.
  std::string text_ = "[]";
  engine::Prefs* prefs_ = nullptr;
};
