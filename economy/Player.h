#pragma once
#include <functional>
#include <string>

#include "core/LevelFiles.h"
#include "core/RecordStore.h"
#include "economy/UserRecord.h"

namespace engine {
class Engine;
class Prefs;
class Random;
}  // namespace engine

// The user record, the level counter and the cash balance. One live record per engine,
// written back whole to the preference store after every change.
class Player {
 public:
  static Player& of(engine::Engine& engine);
  explicit Player(engine::Engine& engine) : engine_(engine), user_(userFormat()) {}

  static const RecordFormat<UserRecord>& userFormat();

  // The player's frontier: the number of the furthest level reached. The stored open level
  // ("VELKO_OpenLevel") is apart from it: the level file the next start plays, an earlier one
  // when the player chose to replay it.
  int showLevel = 1;
  static constexpr float kBalanceCap = 999999.f;

  // The first two steps of the load sequence, from the engine's preference store: the level
  // counter, then the user record (a new record is dated by the engine's clock). Later writes
  // go to the same store. The whole sequence over every store is loadRecordStores (scenes/).
  // A stored record that cannot be read is kept aside (see readStoredRecord) and what the
  // intact records tell is rebuilt: the balance from the wallet history, and the guidance past
  // the first start when there is a history, so no one-time gift is paid again.
  void load();
  // Where the newcomer packet leaves the guidance counter: past the first start.
  static constexpr int kGuidePastStart = 9;
  // True once after a load that rebuilt a damaged record, for the notice that says so.
  bool takeRebuiltNotice();
  // Whether cash credited now can be stored: a loaded record in a store that writes its file.
  // A store kept in memory (a read-only data folder) pays nothing it would lose.
  bool paysCash() const;
  void save() const { user_.save(); }

  // Whether a user record is loaded, the record itself (the defaults before a load, which
  // changes nothing then), and the store it was loaded from.
  bool hasUserData() const { return user_.loaded(); }
  const UserRecord& record() const { return user_.record(); }
  engine::Prefs* prefs() const { return user_.prefs(); }

  // Account.
  const AccountInfo& myUserInfo();
  void saveUserInfo(const AccountInfo& info);
  bool checkHaveLogin();

  // Level counter. The level file `openLevel` was won: the frontier moves on only when that
  // level was the frontier (replaying an earlier level leaves it), and the next start plays
  // the frontier.
  void levelWon(int openLevel);
  // The level file that goes with a shown level: its own while a numbered file exists for it,
  // past the last one the endless level.
  int openLevelFor(int shownLevel) const;
  // The number the player sees for a level file: its own, and the frontier's (13 at least, the
  // first level older stores played on the endless one) for the endless level.
  int numberOf(int openLevel) const;
  // How many numbered level files there are (levelFiles::numbered), counted once.
  int numberedLevels() const;
  static constexpr int kLastNumberedLevel = levelFiles::kLastNumbered;
  static constexpr int kEndlessLevel = levelFiles::kEndless;
  static constexpr int kFirstOldEndless = 13;

  // Changes the user record and writes it; before a load nothing changes and it is false. The
  // features whose state the record holds (sign-in, missions, the wheel) change it this way.
  bool edit(const std::function<void(UserRecord&)>& change);

  // Newcomer guidance.
  void addNewPlayerGuide();
  int getNewPlayerGuide();

  // Videos watched today.
  void ADD_EveryDay_VideoAD();

  // Boosts, by BoostType index.
  void addBoostNum(int id, int num);
  bool useBoostNum(int id);
  int getBoostNum(int id);

  // Bubble red packets waiting to be opened.
  void addFloatingRedPacks(int num);
  int floatingRedPacks();

  // The user record's own part of the day rollover (the load sequence rolls every store over,
  // and the features their parts of the record): the date and the videos watched today.
  static void rollOver(UserRecord& record, const std::string& today);

  // Cash (ktGameDataCash.cpp).
  float getCash();
  void addCash(float num);
  int getCashPower();
  float capBalance(float number);
  float calculationCash(engine::Random& random);

 private:
  void loadLevelCounter(engine::Prefs& prefs);
  void rebuildFromHistory();

  UserRecord& live() { return user_.record(); }

  engine::Engine& engine_;
  mutable int numberedLevels_ = -1;
  RecordStore<UserRecord> user_;
  int cashPower_ = 1;
  bool rebuilt_ = false;  // the notice of a rebuilt record is still to be shown
};
