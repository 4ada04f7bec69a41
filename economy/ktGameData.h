#pragma once
#include <optional>
#include <string>

#include "core/RecordJson.h"
#include "economy/userData.h"

#include "core/CallBack.h"

namespace engine {
class Engine;
class Prefs;
class Random;
}  // namespace engine

// The user record, the level counter and the cash balance. One live record per engine,
// written back whole to the preference store after every change.
class ktGameData {
 public:
  static ktGameData& of(engine::Engine& engine);
  explicit ktGameData(engine::Engine& engine) : engine_(engine) {}

  static inline const std::string UserDataKey = "ktGame_VELKO_UserData";
  static inline const std::string OpenLevelKey = "VELKO_OpenLevel";
  static inline const std::string ShowLevelKey = "VELKO_ShowLevel";

  int showLevel = 1;  // level number shown to the player
  static constexpr float saveLife_cash = 999999.f;

  // The first two steps of the load sequence, from the engine's preference store: the level
  // counter, then the user record (a new record is dated by the engine's clock). Later writes
  // go to the same store. The whole sequence over every store is loadRecordStores (flow/).
  void loading_UserData();
  // The user record read from its stored JSON (missing keys keep their defaults). Throws
  // RecordShapeError (or a JSON type error) for a record of the wrong shape.
  static userData readUserData(const RecordJson& stored);
  static RecordJson userDataJson(const userData& record);
  void writeUserData();

  // Whether a user record is loaded, the record itself, and the store it was loaded from.
  bool hasUserData() const { return record_.has_value(); }
  const userData& record() const;
  engine::Prefs* prefs() const { return prefs_; }

  // Account.
  const UserInfo& myUserInfo();
  void saveUserInfo(const UserInfo& info);
  bool checkHaveLogin();

  // Level counter.
  void levelUp();
  // The open level that goes with a shown level: from level 13 on every map level is open.
  static int openLevelFor(int shownLevel);

  // Newcomer guidance and missions.
  void addNewPlayerGuide();
  int getNewPlayerGuide();
  int getMissonDay();
  void addMissonSpeed(int num);
  int getMissonSpeed();
  int getMissonPass(int id);
  void MissonCompelet(int day, int order);
  bool isMissonPass(int day, int order);

  // Videos watched today.
  void ADD_EveryDay_VideoAD();

  // Sign-in.
  const signinData& mySigninData();
  void signinCompelet();
  void conituneSigninCompelet();

  // Lucky wheel.
  void del_Turntable_AdProcess();
  int get_Turntable_AdProcess();
  void set_turnTable_Double(bool isDouble);
  bool Get_turnTable_Double();
  void add_turnTable_ProcessNum();
  int Get_turnTable_ProcessNum();
  void add_turnTable_QuanNum();
  bool use_turnTable_QuanNum();
  int turnTable_QuanNum();
  void turnTable_OtherBoxComplete(int id);
  bool isTurnTable_OtherBoxPass(int id);

  // Boosts, by BoostType index.
  void addBoostNum(int id, int num);
  bool useBoostNum(int id);
  int getBoostNum(int id);

  // Bubble red packets waiting to be opened.
  void addPopoRedPack(int num);
  int GetPopoRedPack();

  // The user record's part of the day rollover (the load sequence rolls every store over);
  // the engine's clock gives today's date.
  void DataUpdate();

  // Cash (ktGameDataCash.cpp).
  float getCash();
  void addCash(float num);
  int getCashPower();
  float saveLineCash(float number);
  float calculationCash(engine::Random& random);
  float calculation_TurnTable_Cash(bool isMax, engine::Random& random);

 private:
  void loadLevelCounter(engine::Prefs& prefs);

  engine::Engine& engine_;
  static userData freshRecord(const std::string& today);

  std::optional<userData> record_;
  engine::Prefs* prefs_ = nullptr;
  int cashPower_ = 1;
};
