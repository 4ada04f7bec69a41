#pragma once
#include <string>

#include "core/RecordJson.h"

namespace engine {
class Prefs;
}

// Counters that space out interstitials after praise and bubble red packets. In each pair the
// now_ field counts events and the max_ field is how many must pass before an ad is due.
struct PlayHRAd_Data {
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

class KtGameHrAdData {
 public:
  static inline const std::string Key = "ktGame_VELKO_HrAdData";
  static inline PlayHRAd_Data myData;

  static void loading_UserData(engine::Prefs& prefs);
  static PlayHRAd_Data readData(const RecordJson& stored);
  static RecordJson toJson(const PlayHRAd_Data& data);
  static void writeData();

  static void addShowGoodAD();
  static bool isShowGoodAD();
  static void addShowPERFECTAD();
  static bool isShowPERFECTAD();
  static bool isShowPERFECT_in_AD();
  static void addShowPopoAD();
  static bool isShowPopoAD();
  static bool isShowPopo_in_AD();

 private:
  static inline engine::Prefs* prefs_ = nullptr;
};
