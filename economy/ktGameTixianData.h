#pragma once
#include <string>
#include <vector>

namespace engine {
class Prefs;
}

// Which cash-out tiers of the first two wallet screens were taken.
class ktGameTixianData {
 public:
  static inline const std::string Key = "ktGame_VELKO_UserData_TixianDemoData";
  static constexpr int MaxTixianButtonNum = 11;

  static void loading_UserData(engine::Prefs& prefs);
  static void writeTXD_Data();
  static void TixianComPlete(int id);
  // The flag of tier id, or -1 for an id outside the tiers.
  static int getMyTixianData(int id);

 private:
  static inline std::vector<int> flags_ = std::vector<int>(MaxTixianButtonNum, 0);
  static inline engine::Prefs* prefs_ = nullptr;
};
