#include "economy/Player.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <variant>

#include "core/Analytics.h"
#include "core/GameSettings.h"
#include "core/Names.h"
#include "core/RecordStore.h"
#include "economy/MissionActivity.h"
#include "economy/QuickRedPackStore.h"
#include "economy/TimedBonusStore.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"

namespace {

const UserRecord& emptyRecord() {
  static const UserRecord empty;
  return empty;
}

AccountInfo readUserInfo(const RecordJson& j) {
  recordObject(j, "myUseInfo");
  AccountInfo info;
  info.openid = recordText(j, "openid");
  info.inviteCode = recordText(j, "inviteCode");
  info.headImgUrl = recordText(j, "headImgUrl");
  info.nickName = recordText(j, "nickName", info.nickName);
  return info;
}

SigninState readSignin(const RecordJson& j) {
  // Present means every key counts as stored, a missing one as 0.
  recordObject(j, "mysigninData");
  SigninState s;
  s.signinDay = recordInt(j, "signinDay");
  s.isPass = recordInt(j, "isPass");
  s.continueSigninDay = recordInt(j, "continueSigninDay");
  s.isContinuePass = recordInt(j, "isContinuePass");
  return s;
}

WheelState readWheel(const RecordJson& j) {
  recordObject(j, "myTurnTableData");
  WheelState t;
  t.isDouble = recordInt(j, "isDouble", t.isDouble);
  t.processNum = recordInt(j, "processNum", t.processNum);
  t.tickets = recordInt(j, "QuanNum", t.tickets);
  t.AdProcess = recordInt(j, "AdProcess", t.AdProcess);
  if (const RecordJson* boxes = recordMember(j, "OtherBoxs"))
    for (const auto& box : recordArray(*boxes, "OtherBoxs"))
      t.claimedBoxes.push_back(recordInt(recordObject(box, "OtherBoxs[]"), "num"));
  return t;
}

}  // namespace

Player& Player::of(engine::Engine& engine) { return engine.services().get<Player>(); }

UserRecord Player::readUserData(const RecordJson& j) {
  recordObject(j, "user record");
  UserRecord r;
  r.newPlayerGuide = recordInt(j, "newPlayerGuide");
  r.today = recordText(j, "NowData");
  r.missionDay = recordInt(j, "missonDay");
  r.cash = recordFloat(j, "cash");
  r.everyDay_VideoAD = recordInt(j, "everyDay_VideoAD");
  r.missionSpeed = recordInt(j, "missonSpeed");
  r.isPassCashOutMission_1 = recordInt(j, "isPassTixianMisson_1");
  r.isPassCashOutMission_2 = recordInt(j, "isPassTixianMisson_2");
  r.FloatingRedPack = recordInt(j, "PopoRedPack");
  if (const RecordJson* boosts = recordMember(j, "BoostNum")) {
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
  if (const RecordJson* v = recordMember(j, "myTurnTableData")) r.myWheelData = readWheel(*v);
  return r;
}

RecordJson Player::userDataJson(const UserRecord& r) {
  RecordJson boosts = RecordJson::array();
  for (int n : r.BoostNum) boosts.push_back({{"num", n}});
  RecordJson passes = RecordJson::array();
  for (const auto& p : r.myPassData) passes.push_back({{"day", p.day}, {"order", p.order}});
  RecordJson boxes = RecordJson::array();
  for (int id : r.myWheelData.claimedBoxes) boxes.push_back({{"num", id}});

  RecordJson j = RecordJson::object();
  j["newPlayerGuide"] = r.newPlayerGuide;
  j["NowData"] = r.today;
  j["missonDay"] = r.missionDay;
  j["everyDay_VideoAD"] = r.everyDay_VideoAD;
  j["cash"] = jsonFloat(r.cash);
  j["missonSpeed"] = r.missionSpeed;
  j["isPassTixianMisson_1"] = r.isPassCashOutMission_1;
  j["isPassTixianMisson_2"] = r.isPassCashOutMission_2;
  j["PopoRedPack"] = r.FloatingRedPack;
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
  j["myTurnTableData"] = {{"isDouble", r.myWheelData.isDouble},
                          {"processNum", r.myWheelData.processNum},
                          {"QuanNum", r.myWheelData.tickets},
                          {"AdProcess", r.myWheelData.AdProcess},
                          {"OtherBoxs", std::move(boxes)}};
  return j;
}

void Player::writeUserData() {
  if (!prefs_ || !record_) return;
  prefs_->setString(UserDataKey, dumpRecord(userDataJson(*record_)));
}

const UserRecord& Player::record() const { return record_ ? *record_ : emptyRecord(); }

UserRecord Player::freshRecord(const std::string& today) {
  UserRecord r;
  r.today = today;
  return r;
}

void Player::loadLevelCounter(engine::Prefs& prefs) {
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
    prefs.setInt(OpenLevelKey, openLevelFor(showLevel));
    spdlog::warn("the open level is set to {} again from the shown level {}", openLevelFor(showLevel), showLevel);
    return;
  }
  showLevel = 1;
  prefs.transaction([&] {
    prefs.setInt(OpenLevelKey, 1);
    prefs.setInt(ShowLevelKey, 1);
  });
}

void Player::loading_UserData() {
  engine::Prefs& prefs = engine_.prefs();
  prefs_ = &prefs;
  cashPower_ = 1;
  loadLevelCounter(prefs);

  record_.reset();
  if (!readStoredRecord(prefs, UserDataKey, [this](const RecordJson& j) { record_ = readUserData(j); })) {
    record_ = freshRecord(engine_.clock().today());
    writeUserData();
  }
}

const AccountInfo& Player::myUserInfo() { return record().myUserInfo; }

void Player::saveUserInfo(const AccountInfo& info) {
  if (!record_) return;
  record_->myUserInfo = info;
  writeUserData();
}

bool Player::checkHaveLogin() { return !myUserInfo().openid.empty(); }

int Player::openLevelFor(int shownLevel) { return shownLevel < 13 ? shownLevel : 101; }

void Player::levelUp() {
  showLevel += 1;
  if (!prefs_) return;
  prefs_->transaction([this] {
    prefs_->setInt(OpenLevelKey, openLevelFor(showLevel));
    prefs_->setInt(ShowLevelKey, showLevel);
  });
}

void Player::addNewPlayerGuide() {
  if (!record_) return;
  record_->newPlayerGuide += 1;
  writeUserData();
}

int Player::getNewPlayerGuide() {
  if (!record_) return 0;
  // Check builds skip the guidance; the next write stores the value.
  if (GameSettings::of(engine_).isKtgameCheck) record_->newPlayerGuide = 999999;
  return record_->newPlayerGuide;
}

int Player::getMissionDay() { return record().missionDay; }

void Player::addMissionSpeed(int num) {
  if (!record_) return;
  record_->missionSpeed += num;
  Analytics::of(engine_).send(names::analytics::daily::kMissionProgress, std::to_string(record_->missionSpeed));
  const GameSettings& common = GameSettings::of(engine_);
  if (record_->isPassCashOutMission_1 == 0 && record_->missionSpeed >= common.missionProgress_Pass1)
    record_->isPassCashOutMission_1 = 1;
  if (record_->isPassCashOutMission_2 == 0 && record_->missionSpeed >= common.missionProgress_Pass2)
    record_->isPassCashOutMission_2 = 1;
  writeUserData();
}

int Player::getMissionSpeed() { return record().missionSpeed; }

int Player::getMissionPass(int id) {
  if (id == 1) return record().isPassCashOutMission_1;
  if (id == 2) return record().isPassCashOutMission_2;
  return 0;
}

void Player::MissionComplete(int day, int order) {
  if (!record_ || isMissionPass(day, order)) return;
  Analytics::of(engine_).send(names::analytics::daily::kMissionDayPrefix + std::to_string(day),
                              std::to_string(day) + "_" + std::to_string(order));
  record_->myPassData.push_back({day, order});
  writeUserData();
}

bool Player::isMissionPass(int day, int order) {
  const auto& passes = record().myPassData;
  return std::find(passes.begin(), passes.end(), MissionClaim{day, order}) != passes.end();
}

void Player::ADD_EveryDay_VideoAD() {
  if (!record_) return;
  record_->everyDay_VideoAD += 1;
  Analytics::of(engine_).send(names::analytics::daily::kVideosToday, std::to_string(record_->everyDay_VideoAD));
  writeUserData();
}

const SigninState& Player::mySigninData() { return record().mysigninData; }

void Player::signinComplete() {
  if (!record_) return;
  record_->mysigninData.isPass = 1;
  writeUserData();
}

void Player::continueSigninComplete() {
  if (!record_) return;
  record_->mysigninData.isContinuePass = 1;
  writeUserData();
}

void Player::del_Wheel_AdProcess() {
  if (!record_ || record_->myWheelData.AdProcess <= 0) return;
  record_->myWheelData.AdProcess -= 1;
  writeUserData();
}

int Player::get_Wheel_AdProcess() { return record().myWheelData.AdProcess; }

void Player::set_wheel_Double(bool isDouble) {
  if (!record_) return;
  int value = isDouble ? 1 : 0;
  if (record_->myWheelData.isDouble == value) return;
  record_->myWheelData.isDouble = value;
  writeUserData();
}

bool Player::Get_wheel_Double() { return record().myWheelData.isDouble != 0; }

void Player::add_wheel_ProcessNum() {
  if (!record_) return;
  record_->myWheelData.processNum += 1;
  writeUserData();
}

int Player::Get_wheel_ProcessNum() { return record().myWheelData.processNum; }

void Player::add_wheel_Tickets() {
  if (!record_) return;
  record_->myWheelData.tickets += 1;
  writeUserData();
}

bool Player::use_wheel_Tickets() {
  if (!record_ || record_->myWheelData.tickets <= 0) return false;
  record_->myWheelData.tickets -= 1;
  writeUserData();
  return true;
}

int Player::wheel_Tickets() { return record().myWheelData.tickets; }

void Player::wheel_ProgressBoxComplete(int id) {
  if (!record_) return;
  auto& boxes = record_->myWheelData.claimedBoxes;
  if (std::find(boxes.begin(), boxes.end(), id) == boxes.end()) boxes.push_back(id);
  writeUserData();
}

bool Player::isWheel_ProgressBoxPass(int id) {
  const auto& boxes = record().myWheelData.claimedBoxes;
  return std::find(boxes.begin(), boxes.end(), id) != boxes.end();
}

void Player::addBoostNum(int id, int num) {
  if (!record_ || id < 0 || id >= static_cast<int>(record_->BoostNum.size())) return;
  record_->BoostNum[static_cast<std::size_t>(id)] += num;
  writeUserData();
}

bool Player::useBoostNum(int id) {
  if (!record_ || id < 0 || id >= static_cast<int>(record_->BoostNum.size())) return false;
  int& count = record_->BoostNum[static_cast<std::size_t>(id)];
  if (count < 1) return false;
  count -= 1;
  writeUserData();
  return true;
}

int Player::getBoostNum(int id) {
  const auto& boosts = record().BoostNum;
  if (id < 0 || id >= static_cast<int>(boosts.size())) return 0;
  return boosts[static_cast<std::size_t>(id)];
}

void Player::addPopoRedPack(int num) {
  if (!record_) return;
  record_->FloatingRedPack = std::max(0, record_->FloatingRedPack + num);
  writeUserData();
}

int Player::GetPopoRedPack() { return record().FloatingRedPack; }

void Player::DataUpdate() {
  if (record_) {
    UserRecord& r = *record_;
    r.today = engine_.clock().today();
    r.missionDay += 1;

    SigninState& s = r.mysigninData;
    if (s.isPass != 0) {
      s.signinDay += 1;
      s.isPass = 0;
    }
    const int maxContinue = GameSettings::of(engine_).maxContinueDay;
    if (s.isContinuePass != 0) {
      s.continueSigninDay = std::min(s.continueSigninDay + 1, maxContinue);
    } else if (s.continueSigninDay < maxContinue) {
      s.continueSigninDay = 0;  // a missed day breaks a streak that is not complete yet
    }
    s.isContinuePass = 0;

    if (r.myWheelData.tickets <= 1) r.myWheelData.tickets = 2;
    r.myWheelData.AdProcess = 10;
    r.everyDay_VideoAD = 0;
    writeUserData();
  }
}
