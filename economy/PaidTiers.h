#pragma once
#include <string>
#include <vector>

namespace engine {
class Engine;
class Prefs;
}  // namespace engine

// Which cash-out tiers of the first two wallet screens were taken.
class PaidTiers {
 public:
  static PaidTiers& of(engine::Engine& engine);
  explicit PaidTiers(engine::Engine& engine) : engine_(engine) {}

  static inline const std::string Key = "ktGame_VELKO_UserData_TixianDemoData";
  static constexpr int MaxCashOutButtonNum = 11;

  void loading_UserData();
  void writeTXD_Data();
  void CashOutComplete(int id);
  // The flag of tier id, or -1 for an id outside the tiers.
  int getMyCashOutData(int id);

 private:
  engine::Engine& engine_;
  std::vector<int> flags_ = std::vector<int>(MaxCashOutButtonNum, 0);
  engine::Prefs* prefs_ = nullptr;
};
