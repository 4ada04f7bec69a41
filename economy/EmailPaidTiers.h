#pragma once
#include <string>
#include <vector>

namespace engine {
class Engine;
class Prefs;
}  // namespace engine

// Which tiers of the e-mail cash-out screen were taken.
class EmailPaidTiers {
 public:
  static EmailPaidTiers& of(engine::Engine& engine);
  explicit EmailPaidTiers(engine::Engine& engine) : engine_(engine) {}

  static inline const std::string Key = "ktGame_VELKO_UserData_IECashOut";
  static constexpr int MaxCashOutButtonNum = 3;

  void loading_UserData();
  void writeTXD_Data();
  void CashOutComplete(int id);
  // The flag of tier id, or -1 for an id outside the tiers.
  int GetCashOutData(int id);

 private:
  engine::Engine& engine_;
  std::vector<int> flags_ = std::vector<int>(MaxCashOutButtonNum, 0);
  engine::Prefs* prefs_ = nullptr;
};
