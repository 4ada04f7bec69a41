#pragma once
#include <string>

#include "core/RecordJson.h"

namespace engine {
class Engine;
class Prefs;
}  // namespace engine

// Counters that space out interstitials after praise and bubble red packets. In each pair the
// now_ field counts events and the max_ field is how many must pass before an ad is due.
struct InterstitialPacingRecord {
  int now_Good_ADNum = 1;
  int max_Good_ADNum = 0;
  int now_PERFECT_ADNum = 1;
  int max_PERFECT_ADNum = 0;
  int now_PERFECT_in_ADNum = 1;
  int max_PERFECT_in_ADNum = 0;
  int now_Popo_ADNum = 1;
  int max_Popo_ADNum = 0;
  int now_Popo_in_ADNum = 1;
  int max_Popo_in_ADNum = 0;
};

class InterstitialPacing {
 public:
  static InterstitialPacing& of(engine::Engine& engine);
  explicit InterstitialPacing(engine::Engine& engine) : engine_(engine) {}

  static inline const std::string Key = "ktGame_VELKO_HrAdData";
  InterstitialPacingRecord myData;

  void loading_UserData();
  static InterstitialPacingRecord readData(const RecordJson& stored);
  static RecordJson toJson(const InterstitialPacingRecord& data);
  void writeData();

  void addShowGoodAD();
  bool isShowGoodAD();
  void addShowPERFECTAD();
  bool isShowPERFECTAD();
  bool isShowPERFECT_in_AD();
  void addShowPopoAD();
  bool isShowPopoAD();
  bool isShowPopo_in_AD();

 private:
  engine::Engine& engine_;
  engine::Prefs* prefs_ = nullptr;
};
