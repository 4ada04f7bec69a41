/*
 * Keeps the player's saved state: two level numbers stored as plain preferences, and one user
 * record read and written whole through user_. The layouts below tie stored keys to record fields.
 * load must come first, since it reads the level counter, then the record, and rebuilds a damaged
 * record from the wallet history; until then the methods that change the record do nothing and the
 * reading ones see defaults. After that a change usually edits live() and then calls save, so
 * memory and store stay in step.
 */
#include "economy/Player.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <variant>

#include "core/Analytics.h"
#include "core/GameSettings.h"
#include "core/Names.h"
#include "economy/WalletHistory.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"

namespace {

namespace key = names::record;

const RecordValue<AccountInfo>& accountLayout() {
  static const RecordValue<AccountInfo> layout = objectValue<AccountInfo>({
      {key::account::kOpenid, &AccountInfo::openid},
      {key::account::kInviteCode, &AccountInfo::inviteCode},
      {key::account::kHeadImgUrl, &AccountInfo::headImgUrl},
      {key::account::kNickName, &AccountInfo::nickName},
  });
  return layout;
}

// A stored sign-in object counts every key as stored: a missing one reads as 0.
const RecordValue<SigninState>& signinLayout() {
  static const RecordValue<SigninState> layout = objectValue<SigninState>(
      {
          {key::signin::kSigninDay, &SigninState::signinDay},
          {key::signin::kSignedToday, &SigninState::signedToday},
          {key::signin::kStreakDay, &SigninState::streakDay},
          {key::signin::kStreakSignedToday, &SigninState::streakSignedToday},
      },
      MissingKeys::ReadAsZero);
  return layout;
}

const RecordValue<MissionClaim>& claimLayout() {
  static const RecordValue<MissionClaim> layout = objectValue<MissionClaim>({
      {key::missionClaim::kDay, &MissionClaim::day},
      {key::missionClaim::kOrder, &MissionClaim::order},
  });
  return layout;
}

const RecordValue<WheelState>& wheelLayout() {
  static const RecordValue<WheelState> layout = objectValue<WheelState>({
      {key::wheel::kDoubled, &WheelState::doubled},
      {key::wheel::kSpins, &WheelState::spins},
      {key::wheel::kTickets, &WheelState::tickets},
      {key::wheel::kVideosLeft, &WheelState::videosLeft},
      {key::wheel::kClaimedBoxes, &WheelState::claimedBoxes, listValue(boxedIntValue(key::wheel::kBox))},
  });
  return layout;
}

// A balance is a finite amount from 0 to the cap; anything else is damage, never a balance.
RecordValue<float> balanceValue() {
  // Wraps the plain float reader and adds a range check after it: 0 and 999999 pass, -0.01 and
  // 1000000 throw. Writing is left as it was.
  RecordValue<float> plain = floatValue();
  return {[read = plain.read](const RecordJson& json, const char* what, float& value) {
            read(json, what, value);
            if (value < 0.f || value > Player::kBalanceCap)
              throw RecordShapeError(std::string("\"") + what + "\" must be a balance from 0 to 999999");
          },
          plain.write};
}

// A stored balance of null is damage too, not the 0 a missing member reads as.
RecordValue<UserRecord> refusingNullBalance(RecordValue<UserRecord> object) {
  // Looks for the null before the object reader runs, since that reader would accept it like a
  // missing member. Anything that is not an object goes straight to that reader.
  return {[read = object.read](const RecordJson& json, const char* what, UserRecord& record) {
            if (json.is_object())
              if (auto cash = json.find(key::user::kCash); cash != json.end() && cash->is_null())
                throw RecordShapeError(std::string("\"") + key::user::kCash + "\" must be a balance, not null");
            read(json, what, record);
          },
          object.write};
}

}  // namespace

Player& Player::of(engine::Engine& engine) { return engine.services().get<Player>(); }

const RecordFormat<UserRecord>& Player::userFormat() {
  namespace user = key::user;
  static const RecordFormat<UserRecord> format{
      names::stores::kUser,
      {},
      refusingNullBalance(objectValue<UserRecord>({
          {user::kNewPlayerGuide, &UserRecord::newPlayerGuide},
          {user::kToday, &UserRecord::today},
          {user::kMissionDay, &UserRecord::missionDay},
          {user::kVideosToday, &UserRecord::videosToday},
          {user::kCash, &UserRecord::cash, balanceValue()},
          {user::kMissionProgress, &UserRecord::missionProgress},
          {user::kCashOutMission1Passed, &UserRecord::cashOutMission1Passed},
          {user::kCashOutMission2Passed, &UserRecord::cashOutMission2Passed},
          {user::kFloatingRedPacks, &UserRecord::floatingRedPacks},
          // Every boost index is read and written; a shorter stored list must not leave holes.
          {user::kBoosts, &UserRecord::boosts, listValue(boxedIntValue(user::kBoostCount), 3)},
          {user::kAccount, &UserRecord::account, accountLayout()},
          {user::kSignin, &UserRecord::signin, signinLayout()},
          {user::kClaimedMissions, &UserRecord::claimedMissions, listValue(claimLayout())},
          {user::kWheel, &UserRecord::wheel, wheelLayout()},
      }))};
  return format;
}

void Player::loadLevelCounter(engine::Prefs& prefs) {
  // Tells a value that is present but unreadable from a key that is absent; the optional below is
  // empty for both.
  const bool openStored = !std::holds_alternative<std::monostate>(prefs.stored(names::prefs::kOpenLevel));
  const std::optional<int> open = readStoredInt(prefs, names::prefs::kOpenLevel);
  const std::optional<int> shown = readStoredInt(prefs, names::prefs::kShowLevel);
  // With open 7 and shown 20 the frontier is 20; with open 7 alone it is 7. An open level above
  // 100 says nothing about the frontier, so the shown level counts, or 1 without it.
  if (open) {
    // The shown level is the frontier. An open level up to 100 is a level file, which older
    // stores kept as the frontier alone; one chosen to be replayed is smaller and never takes
    // the frontier back.
    showLevel = *open <= 100 ? std::max(*open, shown.value_or(*open)) : shown.value_or(1);
    return;
  }
  if (openStored && shown) {
    // The open level could not be read (it is kept aside): the shown level says how far the
    // player got.
    showLevel = *shown;
    prefs.setInt(names::prefs::kOpenLevel, openLevelFor(showLevel));
    spdlog::warn("the open level is set to {} again from the shown level {}", openLevelFor(showLevel), showLevel);
    return;
  }
  // Also reached when a shown level is stored but the open key is absent. Both keys restart at 1
  // in one transaction, so they are stored as a pair.
  showLevel = 1;
  prefs.transaction([&] {
    prefs.setInt(names::prefs::kOpenLevel, 1);
    prefs.setInt(names::prefs::kShowLevel, 1);
  });
}

void Player::load() {
  engine::Prefs& prefs = engine_.prefs();
  cashPower_ = 1;
  loadLevelCounter(prefs);
  const engine::Prefs::Stored stored = prefs.stored(userFormat().key);
  const auto* text = std::get_if<engine::Prefs::Value>(&stored);
  // Taken before user_.read: a value was there, other than an empty string. It separates a damaged
  // record, which is rebuilt, from a first start, which just gets defaults.
  const bool held = !std::holds_alternative<std::monostate>(stored) &&
                    !(text && std::holds_alternative<std::string>(*text) && std::get<std::string>(*text).empty());
  if (!user_.read(prefs)) {
    // A new record is dated by the engine's clock.
    user_.record().today = engine_.clock().today();
    if (held) rebuildFromHistory();
    user_.save();
  }
}

// Runs on the live record after a failed read, and load saves the result. Entries of 5, 0.3 and -2
// give 3.3 when cash-outs debit the balance and 5.3 when they do not, as negative entries are then
// skipped.
void Player::rebuildFromHistory() {
  WalletHistory& wallet = WalletHistory::of(engine_);
  wallet.load();
  const std::vector<WalletEntry>& history = wallet.myWalleData();
  // The balance as the credits and debits made it, each step rounded as addCash rounds it.
  const bool cashOutsDebit = GameSettings::of(engine_).cashOutsDebitBalance();
  double balance = 0;
  for (const WalletEntry& entry : history)
    if (entry.amount > 0 || cashOutsDebit) balance = std::nearbyint((balance + entry.amount) * 1000.0) / 1000.0;
  UserRecord& r = live();
  r.cash = static_cast<float>(std::clamp(balance, 0.0, static_cast<double>(kBalanceCap)));
  // A history means the first start, and its newcomer packet, are behind the player.
  if (!history.empty()) r.newPlayerGuide = kGuidePastStart;
  rebuilt_ = true;
  spdlog::warn("the user record is rebuilt from the wallet history: balance {} from {} entries{}", r.cash,
               history.size(), history.empty() ? "" : ", the guidance past the first start");
}

bool Player::takeRebuiltNotice() { return std::exchange(rebuilt_, false); }

bool Player::paysCash() const { return user_.loaded() && user_.prefs()->persistent(); }

const AccountInfo& Player::myUserInfo() { return record().account; }

void Player::saveUserInfo(const AccountInfo& info) {
  if (!user_.loaded()) return;
  live().account = info;
  save();
}

bool Player::checkHaveLogin() { return !myUserInfo().openid.empty(); }

// A value of -1 marks a count not yet made. The files are counted on first use and the result is
// kept, so later changes to the resources are not seen.
int Player::numberedLevels() const {
  if (numberedLevels_ < 0) numberedLevels_ = levelFiles::numbered(engine_.resources());
  return numberedLevels_;
}

// With 12 numbered files, shown level 12 opens file 12 and shown level 13 opens the endless level.
int Player::openLevelFor(int shownLevel) const { return shownLevel <= numberedLevels() ? shownLevel : kEndlessLevel; }

// For the endless level, frontier 20 gives 20 and frontier 5 gives 13; a numbered level keeps its
// own number.
int Player::numberOf(int openLevel) const {
  return openLevel > kLastNumberedLevel ? std::max(showLevel, kFirstOldEndless) : openLevel;
}

// With frontier 20, winning level 7 gives max(20, 8) and leaves 20, while winning the endless
// level gives 21. The frontier moves in memory even without a store; with one, both keys are
// written in one transaction so that they change together.
void Player::levelWon(int openLevel) {
  showLevel = std::max(showLevel, numberOf(openLevel) + 1);
  engine::Prefs* prefs = user_.prefs();
  if (!prefs) return;
  prefs->transaction([&] {
    prefs->setInt(names::prefs::kOpenLevel, openLevelFor(showLevel));
    prefs->setInt(names::prefs::kShowLevel, showLevel);
  });
}

// The change runs on the live record and one save follows, so several fields altered in a single
// call are written together.
bool Player::edit(const std::function<void(UserRecord&)>& change) {
  if (!user_.loaded()) return false;
  change(live());
  save();
  return true;
}

void Player::addNewPlayerGuide() {
  if (!user_.loaded()) return;
  live().newPlayerGuide += 1;
  save();
}

int Player::getNewPlayerGuide() {
  if (!user_.loaded()) return 0;
  // Check builds skip the guidance; the next write stores the value.
  if (GameSettings::of(engine_).isKtgameCheck) live().newPlayerGuide = 999999;
  return live().newPlayerGuide;
}

void Player::ADD_EveryDay_VideoAD() {
  if (!user_.loaded()) return;
  live().videosToday += 1;
  Analytics::of(engine_).send(names::analytics::daily::kVideosToday, std::to_string(live().videosToday));
  save();
}

void Player::addBoostNum(int id, int num) {
  if (!user_.loaded() || id < 0 || id >= static_cast<int>(live().boosts.size())) return;
  live().boosts[static_cast<std::size_t>(id)] += num;
  save();
}

// Takes one boost and saves. False, with nothing changed, when no record is loaded, the id is
// outside the list or none is left, so the boost's effect should follow only a true result.
bool Player::useBoostNum(int id) {
  if (!user_.loaded() || id < 0 || id >= static_cast<int>(live().boosts.size())) return false;
  int& count = live().boosts[static_cast<std::size_t>(id)];
  if (count < 1) return false;
  count -= 1;
  save();
  return true;
}

int Player::getBoostNum(int id) {
  const auto& boosts = record().boosts;
  if (id < 0 || id >= static_cast<int>(boosts.size())) return 0;
  return boosts[static_cast<std::size_t>(id)];
}

void Player::addFloatingRedPacks(int num) {
  if (!user_.loaded()) return;
  // A negative num takes packets away, but never below 0: 2 with -5 gives 0.
  live().floatingRedPacks = std::max(0, live().floatingRedPacks + num);
  save();
}

int Player::floatingRedPacks() { return record().floatingRedPacks; }

// Does not save: it changes the record it is given, and the caller has to write it, as edit does.
void Player::rollOver(UserRecord& record, const std::string& today) {
  record.today = today;
  record.videosToday = 0;
}
