#pragma once
#include <string>
#include <vector>

namespace engine {
class Prefs;
}

// Which tiers of the e-mail cash-out screen were taken.
class KtGameIECashOutData {
 public:
  static inline const std::string Key = "ktGame_VELKO_UserData_IECashOut";
  static constexpr int MaxTixianButtonNum = 3;

  static void loading_UserData(engine::Prefs& prefs);
  static void writeTXD_Data();
  static void TixianComPlete(int id);
  // The flag of tier id, or -1 for an id outside the tiers.
  static int GetCashOutData(int id);

 private:
  static inline std::vector<int> flags_ = std::vector<int>(MaxTixianButtonNum, 0);
  static inline engine::Prefs* prefs_ = nullptr;
};
