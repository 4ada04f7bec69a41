#pragma once
#include <optional>
#include <string>

#include "core/RecordJson.h"
#include "economy/userData.h"

namespace engine {
class Clock;
class Prefs;
class Random;
}  // namespace engine

// The user record, the level counter and the cash balance. One live record for the process,
// written back whole to the preference store after every change.
class ktGameData {
 public:
  static inline const std::string UserDataKey = "ktGame_VELKO_UserData";
  static inline const std::string OpenLevelKey = "VELKO_OpenLevel";
  static inline const std::string ShowLevelKey = "VELKO_ShowLevel";

  static inline int showLevel = 1;  // level number shown to the player
  static constexpr float saveLife_cash = 999999.f;

  // Loads the level counter, the user record and then every other record store, in that order,
  // from `prefs`; later writes go to the same store. A new record is dated by `clock`.
  static void loading_UserData(engine::Prefs& prefs, const engine::Clock& clock);
  // The user record read from its stored JSON (missing keys keep their defaults). Throws
  // RecordShapeError (or a JSON type error) for a record of the wrong shape.
  static userData readUserData(const RecordJson& stored);
  static RecordJson userDataJson(const userData& record);
  static void writeUserData();

  // Whether a user record is loaded, the record itself, and the store it was loaded from.
  static bool hasUserData() { return record_.has_value(); }
  static const userData& record();
  static engine::Prefs* prefs() { return prefs_; }
  // Back to the state before loading (no record, no store); for tests.
  static void unload();

  // Account.
  static const UserInfo& myUserInfo();
  static void saveUserInfo(const UserInfo& info);
  static bool checkHaveLogin();

  // Level counter.
  static void levelUp();

  // Newcomer guidance and missions.
  static void addNewPlayerGuide();
  static int getNewPlayerGuide();
  static int getMissonDay();
  static void addMissonSpeed(int num);
  static int getMissonSpeed();
  static int getMissonPass(int id);
  static void MissonCompelet(int day, int order);
  static bool isMissonPass(int day, int order);

  // Videos watched today.
  static void ADD_EveryDay_VideoAD();

  // Sign-in.
  static const signinData& mySigninData();
  static void signinCompelet();
  static void conituneSigninCompelet();

  // Lucky wheel.
  static void del_Turntable_AdProcess();
  static int get_Turntable_AdProcess();
  static void set_turnTable_Double(bool isDouble);
  static bool Get_turnTable_Double();
  static void add_turnTable_ProcessNum();
  static int Get_turnTable_ProcessNum();
  static void add_turnTable_QuanNum();
  static bool use_turnTable_QuanNum();
  static int turnTable_QuanNum();
  static void turnTable_OtherBoxComplete(int id);
  static bool isTurnTable_OtherBoxPass(int id);

  // Boosts, by BoostType index.
  static void addBoostNum(int id, int num);
  static bool useBoostNum(int id);
  static int getBoostNum(int id);

  // Bubble red packets waiting to be opened.
  static void addPopoRedPack(int num);
  static int GetPopoRedPack();

  // The day rollover of every store, in its order; `clock` gives today's date.
  static void DataUpdate(const engine::Clock& clock);

  // Cash (ktGameDataCash.cpp).
  static float getCash();
  static void addCash(float num);
  static int getCashPower();
  static float saveLineCash(float number);
  static float calculationCash(engine::Random& random);
  static float calculation_TurnTable_Cash(bool isMax, engine::Random& random);

 private:
  static void loadLevelCounter(engine::Prefs& prefs);
  static userData freshRecord(const std::string& today);

  static inline std::optional<userData> record_;
  static inline engine::Prefs* prefs_ = nullptr;
  static inline int cashPower_ = 1;
};
