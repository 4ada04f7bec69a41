#pragma once
#include <string>
#include <vector>

#include "core/RecordJson.h"
#include "core/walletData.h"

namespace engine {
class Prefs;
}

// The wallet history, oldest first. It only grows.
class ktGameWalletData {
 public:
  static inline const std::string Key = "ktGame_VELKO_UserData_WalletDataList";

  static void loading_UserData(engine::Prefs& prefs);
  static std::vector<walletData> readWalletData(const RecordJson& stored);
  static RecordJson toJson(const walletData& entry);
  static void writeWalletData();

  static void addWalletData(const walletData& entry);
  static const std::vector<walletData>& myWalleData() { return myData_; }

 private:
  static std::string historyText();

  static inline std::vector<walletData> myData_;
  // The stored text of myData_, so an append does not serialise the whole history again.
  static inline std::string text_ = "[]";
  static inline engine::Prefs* prefs_ = nullptr;
};
