/*
 * Holds the player's record and level counter in memory, and turns the record to and from JSON for
 * the preference store. loading_UserData must run first: it sets the store pointer, settles the
 * level, then reads the record or creates a new one. Until then the getters answer from a shared
 * empty record and the methods that change the record do nothing. After loading, a change edits
 * the live record and then writes the whole of it back under one key. The level lives outside the
 * record under two keys of its own, which levelUp stores in one transaction.
 */
#include "economy/ktGameData.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <variant>

#include "core/Analytics.h"
#include "core/RecordStore.h"
#include "core/ktGameCommonData.h"
#include "economy/ktGameDayMissonData.h"
#include "economy/ktGameFuliData.h"
#include "economy/ktGameQuickRedPackData.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"

namespace {

// Gives record() something to refer to before loading. It is static because callers receive a
// reference, which a local object could not outlive.
const userData& emptyRecord() {
  static const userData empty;
  return empty;
}

// The nickname passes its current value as the fallback, so a record without that key keeps the
// name a new UserInfo starts with.
UserInfo readUserInfo(const RecordJson& j) {
  recordObject(j, "myUseInfo");
  UserInfo info;
  info.openid = recordText(j, "openid");
  info.inviteCode = recordText(j, "inviteCode");
  info.headImgUrl = recordText(j, "headImgUrl");
  info.nickName = recordText(j, "nickName", info.nickName);
  return info;
}

signinData readSignin(const RecordJson& j) {
  // Present means every key counts as stored, a missing one as 0.
  recordObject(j, "mysigninData");
  signinData s;
  s.signinDay = recordInt(j, "signinDay");
  s.isPass = recordInt(j, "isPass");
  s.continueSigninDay = recordInt(j, "continueSigninDay");
  s.isContinuePass = recordInt(j, "isContinuePass");
  return s;
}

// Unlike the sign-in part, a counter missing here keeps the value a new turnTableData starts with.
// Claimed boxes are stored as objects, so [{"num": 3}] is read as the single id 3.
turnTableData readTurnTable(const RecordJson& j) {
  recordObject(j, "myTurnTableData");
  turnTableData t;
  t.isDouble = recordInt(j, "isDouble", t.isDouble);
  t.processNum = recordInt(j, "processNum", t.processNum);
  t.QuanNum = recordInt(j, "QuanNum", t.QuanNum);
  t.AdProcess = recordInt(j, "AdProcess", t.AdProcess);
  if (const RecordJson* boxes = recordMember(j, "OtherBoxs"))
    for (const auto& box : recordArray(*boxes, "OtherBoxs"))
      t.OtherBoxs.push_back(recordInt(recordObject(box, "OtherBoxs[]"), "num"));
  return t;
}

}  // namespace

ktGameData& ktGameData::of(engine::Engine& engine) { return engine.services().get<ktGameData>(); }

// Builds a separate record and returns it only when every part has been read, so a part that
// throws leaves the live record untouched. Nested parts that are absent keep their defaults.
userData ktGameData::readUserData(const RecordJson& j) {
  recordObject(j, "user record");
  userData r;
  r.newPlayerGuide = recordInt(j, "newPlayerGuide");
  r.NowData = recordText(j, "NowData");
  r.missonDay = recordInt(j, "missonDay");
  r.cash = recordFloat(j, "cash");
  r.everyDay_VideoAD = recordInt(j, "everyDay_VideoAD");
  r.missonSpeed = recordInt(j, "missonSpeed");
  r.isPassTixianMisson_1 = recordInt(j, "isPassTixianMisson_1");
  r.isPassTixianMisson_2 = recordInt(j, "isPassTixianMisson_2");
  r.PopoRedPack = recordInt(j, "PopoRedPack");
  if (const RecordJson* boosts = recordMember(j, "BoostNum")) {
    // Cleared first so the stored counts replace any that a new record starts with instead of
    // being appended behind them. A stored list holding only 2 ends up as 2, 0, 0, while a list
    // longer than three is kept whole.
    r.BoostNum.clear();
    for (const auto& b : recordArray(*boosts, "BoostNum"))
      r.BoostNum.push_back(recordInt(recordObject(b, "BoostNum[]"), "num"));
    // Every boost index is read and written; a shorter stored list must not leave holes.
    if (r.BoostNum.size() < 3) r.BoostNum.resize(3, 0);
  }
  if (const RecordJson* v = recordMember(j, "myUseInfo")) r.myUserInfo = readUserInfo(*v);
  if (const RecordJson* v = recordMember(j, "mysigninData")) r.mysigninData = readSignin(*v);
  if (const RecordJson* v = recordMember(j, "myPassData"))
    for (const auto& p : recordArray(*v, "myPassData")) {
      recordObject(p, "myPassData[]");
      r.myPassData.push_back({recordInt(p, "day"), recordInt(p, "order")});
    }
  if (const RecordJson* v = recordMember(j, "myTurnTableData")) r.myTurnTableData = readTurnTable(*v);
  return r;
}

// The counterpart of readUserData: key names and nesting must match on both sides, since a key the
// reader does not find falls back to a default and the stored value is lost at the next write.
// Boost counts and box ids are each wrapped in an object with "num", the form the reader expects.
RecordJson ktGameData::userDataJson(const userData& r) {
  RecordJson boosts = RecordJson::array();
  for (int n : r.BoostNum) boosts.push_back({{"num", n}});
  RecordJson passes = RecordJson::array();
  for (const auto& p : r.myPassData) passes.push_back({{"day", p.day}, {"order", p.order}});
  RecordJson boxes = RecordJson::array();
  for (int id : r.myTurnTableData.OtherBoxs) boxes.push_back({{"num", id}});

  RecordJson j = RecordJson::object();
  j["newPlayerGuide"] = r.newPlayerGuide;
  j["NowData"] = r.NowData;
  j["missonDay"] = r.missonDay;
  j["everyDay_VideoAD"] = r.everyDay_VideoAD;
  j["cash"] = jsonFloat(r.cash);
  j["missonSpeed"] = r.missonSpeed;
  j["isPassTixianMisson_1"] = r.isPassTixianMisson_1;
  j["isPassTixianMisson_2"] = r.isPassTixianMisson_2;
  j["PopoRedPack"] = r.PopoRedPack;
  j["BoostNum"] = std::move(boosts);
  j["myUseInfo"] = {{"openid", r.myUserInfo.openid},
                    {"inviteCode", r.myUserInfo.inviteCode},
                    {"headImgUrl", r.myUserInfo.headImgUrl},
                    {"nickName", r.myUserInfo.nickName}};
  j["mysigninData"] = {{"signinDay", r.mysigninData.signinDay},
                       {"isPass", r.mysigninData.isPass},
                       {"continueSigninDay", r.mysigninData.continueSigninDay},
                       {"isContinuePass", r.mysigninData.isContinuePass}};
  j["myPassData"] = std::move(passes);
  j["myTurnTableData"] = {{"isDouble", r.myTurnTableData.isDouble},
                          {"processNum", r.myTurnTableData.processNum},
                          {"QuanNum", r.myTurnTableData.QuanNum},
                          {"AdProcess", r.myTurnTableData.AdProcess},
                          {"OtherBoxs", std::move(boxes)}};
  return j;
}

void ktGameData::writeUserData() {
  if (!prefs_ || !record_) return;
  prefs_->setString(UserDataKey, dumpRecord(userDataJson(*record_)));
}

// The reference points into the live record, so later changes show through it. Do not hold it
// across loading_UserData, which destroys the old record.
const userData& ktGameData::record() const { return record_ ? *record_ : emptyRecord(); }

userData ktGameData::freshRecord(const std::string& today) {
  userData r;
  r.NowData = today;
  return r;
}

// Settles showLevel from two stored numbers. The open level decides as long as it can be read; the
// shown level serves past 100 or as the fallback for an unreadable open level. An open level of 8
// shows 8, while 101 with a shown level of 20 shows 20, or 1 if no shown level can be read.
void ktGameData::loadLevelCounter(engine::Prefs& prefs) {
  // Presence is checked apart from reading, because a value that is stored but unreadable is
  // recovered below, while an absent one starts the counter anew.
  const bool openStored = !std::holds_alternative<std::monostate>(prefs.stored(OpenLevelKey));
  const std::optional<int> open = readStoredInt(prefs, OpenLevelKey);
  const std::optional<int> shown = readStoredInt(prefs, ShowLevelKey);
  if (open) {
    // Up to level 100 the open level is the one to show; past it the shown level counts on.
    showLevel = *open <= 100 ? *open : shown.value_or(1);
    return;
  }
  if (openStored && shown) {
    // The open level could not be read (it is kept aside): the shown level says how far the
    // player got.
    showLevel = *shown;
    // Storing a readable open level again lets the next load take the normal path. A shown level
    // of 8 gives 8, and 20 gives 101.
    prefs.setInt(OpenLevelKey, openLevelFor(showLevel));
    spdlog::warn("the open level is set to {} again from the shown level {}", openLevelFor(showLevel), showLevel);
    return;
  }
  // Reached when no open level is stored, whatever the shown level says, or when neither number
  // can be read. Both keys are then written together so that they agree.
  showLevel = 1;
  prefs.transaction([&] {
    prefs.setInt(OpenLevelKey, 1);
    prefs.setInt(ShowLevelKey, 1);
  });
}

void ktGameData::loading_UserData() {
  engine::Prefs& prefs = engine_.prefs();
  // Set before anything is saved, because writeUserData does nothing without it and a new record
  // would not reach the store.
  prefs_ = &prefs;
  cashPower_ = 1;
  loadLevelCounter(prefs);

  // Emptied before reading so that a failed read cannot leave the record of an earlier load in
  // place.
  record_.reset();
  if (!readStoredRecord(prefs, UserDataKey, [this](const RecordJson& j) { record_ = readUserData(j); })) {
    record_ = freshRecord(engine_.clock().today());
    writeUserData();
  }
}

const UserInfo& ktGameData::myUserInfo() { return record().myUserInfo; }

void ktGameData::saveUserInfo(const UserInfo& info) {
  if (!record_) return;
  record_->myUserInfo = info;
  writeUserData();
}

// An account counts as logged in once its openid is filled, so before loading the answer rests on
// the empty record.
bool ktGameData::checkHaveLogin() { return !myUserInfo().openid.empty(); }

// Level 12 gives 12 and level 13 gives 101. The result has to lie above 100, since that is how
// loadLevelCounter knows to take the number from the shown level instead.
int ktGameData::openLevelFor(int shownLevel) { return shownLevel < 13 ? shownLevel : 101; }

// The level in memory rises even before loading, but is stored only once the store is known. Both
// keys change in one transaction because loadLevelCounter reads them as a pair.
void ktGameData::levelUp() {
  showLevel += 1;
  if (!prefs_) return;
  prefs_->transaction([this] {
    prefs_->setInt(OpenLevelKey, openLevelFor(showLevel));
    prefs_->setInt(ShowLevelKey, showLevel);
  });
}

void ktGameData::addNewPlayerGuide() {
  if (!record_) return;
  record_->newPlayerGuide += 1;
  writeUserData();
}

int ktGameData::getNewPlayerGuide() {
  if (!record_) return 0;
  // Check builds skip the guidance; the next write stores the value.
  if (ktGameCommonData::of(engine_).isKtgameCheck) record_->newPlayerGuide = 999999;
  return record_->newPlayerGuide;
}

int ktGameData::getMissonDay() { return record().missonDay; }

// Each pass flag is set once and stays set, whatever the progress does later. The limits are
// compared with the new total, so one large step can pass both: with limits of 50 and 100, going
// from 40 to 120 sets the two flags in the same call.
void ktGameData::addMissonSpeed(int num) {
  if (!record_) return;
  record_->missonSpeed += num;
  Analytics::of(engine_).send("haoli_jindu", std::to_string(record_->missonSpeed));
  const ktGameCommonData& common = ktGameCommonData::of(engine_);
  if (record_->isPassTixianMisson_1 == 0 && record_->missonSpeed >= common.missonProgress_Pass1)
    record_->isPassTixianMisson_1 = 1;
  if (record_->isPassTixianMisson_2 == 0 && record_->missonSpeed >= common.missonProgress_Pass2)
    record_->isPassTixianMisson_2 = 1;
  writeUserData();
}

int ktGameData::getMissonSpeed() { return record().missonSpeed; }

// An id other than 1 or 2 reads as not passed.
int ktGameData::getMissonPass(int id) {
  if (id == 1) return record().isPassTixianMisson_1;
  if (id == 2) return record().isPassTixianMisson_2;
  return 0;
}

// A pair already claimed returns before the event and the push, so repeated calls neither report
// it twice nor store it twice. Day 2, order 3 sends "haoli_day2" with "2_3".
void ktGameData::MissonCompelet(int day, int order) {
  if (!record_ || isMissonPass(day, order)) return;
  Analytics::of(engine_).send("haoli_day" + std::to_string(day), std::to_string(day) + "_" + std::to_string(order));
  record_->myPassData.push_back({day, order});
  writeUserData();
}

bool ktGameData::isMissonPass(int day, int order) {
  const auto& passes = record().myPassData;
  return std::find(passes.begin(), passes.end(), missonPassData{day, order}) != passes.end();
}

void ktGameData::ADD_EveryDay_VideoAD() {
  if (!record_) return;
  record_->everyDay_VideoAD += 1;
  Analytics::of(engine_).send("guanggao_time", std::to_string(record_->everyDay_VideoAD));
  writeUserData();
}

const signinData& ktGameData::mySigninData() { return record().mysigninData; }

// Only marks today as signed. The day number moves on in DataUpdate, which reads this flag at the
// rollover.
void ktGameData::signinCompelet() {
  if (!record_) return;
  record_->mysigninData.isPass = 1;
  writeUserData();
}

void ktGameData::conituneSigninCompelet() {
  if (!record_) return;
  record_->mysigninData.isContinuePass = 1;
  writeUserData();
}

void ktGameData::del_Turntable_AdProcess() {
  if (!record_ || record_->myTurnTableData.AdProcess <= 0) return;
  record_->myTurnTableData.AdProcess -= 1;
  writeUserData();
}

int ktGameData::get_Turntable_AdProcess() { return record().myTurnTableData.AdProcess; }

// An unchanged value returns early, which saves writing the whole record again.
void ktGameData::set_turnTable_Double(bool isDouble) {
  if (!record_) return;
  int value = isDouble ? 1 : 0;
  if (record_->myTurnTableData.isDouble == value) return;
  record_->myTurnTableData.isDouble = value;
  writeUserData();
}

bool ktGameData::Get_turnTable_Double() { return record().myTurnTableData.isDouble != 0; }

void ktGameData::add_turnTable_ProcessNum() {
  if (!record_) return;
  record_->myTurnTableData.processNum += 1;
  writeUserData();
}

int ktGameData::Get_turnTable_ProcessNum() { return record().myTurnTableData.processNum; }

void ktGameData::add_turnTable_QuanNum() {
  if (!record_) return;
  record_->myTurnTableData.QuanNum += 1;
  writeUserData();
}

// Takes a ticket only if one is left. The result tells the caller whether the spin is paid for, so
// it must be checked before spinning.
bool ktGameData::use_turnTable_QuanNum() {
  if (!record_ || record_->myTurnTableData.QuanNum <= 0) return false;
  record_->myTurnTableData.QuanNum -= 1;
  writeUserData();
  return true;
}

int ktGameData::turnTable_QuanNum() { return record().myTurnTableData.QuanNum; }

// Keeps the ids unique, so completing a box twice leaves one entry.
void ktGameData::turnTable_OtherBoxComplete(int id) {
  if (!record_) return;
  auto& boxes = record_->myTurnTableData.OtherBoxs;
  if (std::find(boxes.begin(), boxes.end(), id) == boxes.end()) boxes.push_back(id);
  writeUserData();
}

bool ktGameData::isTurnTable_OtherBoxPass(int id) {
  const auto& boxes = record().myTurnTableData.OtherBoxs;
  return std::find(boxes.begin(), boxes.end(), id) != boxes.end();
}

// The index is checked against the list's real size, because a stored list may be longer than
// three. An id outside it changes nothing and causes no write.
void ktGameData::addBoostNum(int id, int num) {
  if (!record_ || id < 0 || id >= static_cast<int>(record_->BoostNum.size())) return;
  record_->BoostNum[static_cast<std::size_t>(id)] += num;
  writeUserData();
}

bool ktGameData::useBoostNum(int id) {
  if (!record_ || id < 0 || id >= static_cast<int>(record_->BoostNum.size())) return false;
  int& count = record_->BoostNum[static_cast<std::size_t>(id)];
  if (count < 1) return false;
  count -= 1;
  writeUserData();
  return true;
}

int ktGameData::getBoostNum(int id) {
  const auto& boosts = record().BoostNum;
  if (id < 0 || id >= static_cast<int>(boosts.size())) return 0;
  return boosts[static_cast<std::size_t>(id)];
}

// A negative num takes packets away, and the count stops at 0: 2 packets and -5 leave 0.
void ktGameData::addPopoRedPack(int num) {
  if (!record_) return;
  record_->PopoRedPack = std::max(0, record_->PopoRedPack + num);
  writeUserData();
}

int ktGameData::GetPopoRedPack() { return record().PopoRedPack; }

// Applies one day's change per call without comparing dates, so the caller must call it once for
// each new day. A second call on the same day would advance the mission day again and treat the
// sign-ins as missed.
void ktGameData::DataUpdate() {
  if (record_) {
    userData& r = *record_;
    r.NowData = engine_.clock().today();
    r.missonDay += 1;

    signinData& s = r.mysigninData;
    // The sign-in day advances only if it was signed: day 3 signed becomes day 4, while day 3
    // unsigned waits as day 3.
    if (s.isPass != 0) {
      s.signinDay += 1;
      s.isPass = 0;
    }
    const int maxContinue = ktGameCommonData::of(engine_).maxContinueDay;
    // The flag tells about the day that just ended, so it is read here before being cleared below.
    // With a maximum of 7, a signed 6 becomes 7 and a signed 7 stays there; a missed day turns 4
    // into 0 but leaves a complete 7 alone.
    if (s.isContinuePass != 0) {
      s.continueSigninDay = std::min(s.continueSigninDay + 1, maxContinue);
    } else if (s.continueSigninDay < maxContinue) {
      s.continueSigninDay = 0;  // a missed day breaks a streak that is not complete yet
    }
    s.isContinuePass = 0;

    // Tickets are topped up to 2, not added to: 0 or 1 becomes 2, and 5 saved tickets stay 5. The
    // video allowance and the videos watched start over whatever was left.
    if (r.myTurnTableData.QuanNum <= 1) r.myTurnTableData.QuanNum = 2;
    r.myTurnTableData.AdProcess = 10;
    r.everyDay_VideoAD = 0;
    writeUserData();
  }
}
