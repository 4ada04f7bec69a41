#pragma once

// The preference keys of the record stores. A stored record is found again under its key after
// an update, so a key never changes.
namespace names::stores {
inline constexpr const char* user = "ktGame_VELKO_UserData";
inline constexpr const char* quickRedPack = "ktGame_VELKO_UserData_QuickRedPackData";
inline constexpr const char* missionActivity = "ktGame_VELKO_UserData_DayMissonData";
inline constexpr const char* walletHistory = "ktGame_VELKO_UserData_WalletDataList";
inline constexpr const char* paidTiers = "ktGame_VELKO_UserData_TixianDemoData";
inline constexpr const char* emailPaidTiers = "ktGame_VELKO_UserData_IECashOut";
inline constexpr const char* timedBonus = "ktGame_VELKO_UserData_fuliData";
inline constexpr const char* work = "ktGame_VLK_WorkData";
inline constexpr const char* workClock = "ktGame_VLK_WorkClock";
inline constexpr const char* share = "ktGame_VLK_ShareData";
inline constexpr const char* checkIn = "ktGame_VELKO_SigninData";
inline constexpr const char* adStrategy = "ktGame_VELKO_ADData";
inline constexpr const char* interstitialPacing = "ktGame_VELKO_HrAdData";
inline constexpr const char* rateUs = "ktGame_VELKO_Rate";
}  // namespace names::stores

// The JSON keys of the stored records, by record, named for the members they hold. Records
// written by earlier versions are read by these keys, so a key never changes.
namespace names::record {
namespace user {
inline constexpr const char* newPlayerGuide = "newPlayerGuide";
inline constexpr const char* today = "NowData";
inline constexpr const char* missionDay = "missonDay";
inline constexpr const char* videosToday = "everyDay_VideoAD";
inline constexpr const char* cash = "cash";
inline constexpr const char* missionProgress = "missonSpeed";
inline constexpr const char* cashOutMission1Passed = "isPassTixianMisson_1";
inline constexpr const char* cashOutMission2Passed = "isPassTixianMisson_2";
inline constexpr const char* floatingRedPacks = "PopoRedPack";
inline constexpr const char* boosts = "BoostNum";
inline constexpr const char* boostCount = "num";
inline constexpr const char* account = "myUseInfo";
inline constexpr const char* signin = "mysigninData";
inline constexpr const char* claimedMissions = "myPassData";
inline constexpr const char* wheel = "myTurnTableData";
}  // namespace user
namespace account {
inline constexpr const char* openid = "openid";
inline constexpr const char* inviteCode = "inviteCode";
inline constexpr const char* headImgUrl = "headImgUrl";
inline constexpr const char* nickName = "nickName";
}  // namespace account
namespace signin {
inline constexpr const char* signinDay = "signinDay";
inline constexpr const char* signedToday = "isPass";
inline constexpr const char* streakDay = "continueSigninDay";
inline constexpr const char* streakSignedToday = "isContinuePass";
}  // namespace signin
namespace missionClaim {
inline constexpr const char* day = "day";
inline constexpr const char* order = "order";
}  // namespace missionClaim
namespace wheel {
inline constexpr const char* doubled = "isDouble";
inline constexpr const char* spins = "processNum";
inline constexpr const char* tickets = "QuanNum";
inline constexpr const char* videosLeft = "AdProcess";
inline constexpr const char* claimedBoxes = "OtherBoxs";
inline constexpr const char* box = "num";
}  // namespace wheel
namespace allowance {
inline constexpr const char* usesLeft = "timeNum";
inline constexpr const char* waitSeconds = "PlayTime";
}  // namespace allowance
// Also the activity names counted by MissionActivity.
namespace missionDay {
inline constexpr const char* timedBonuses = "fuli";
inline constexpr const char* levelsWon = "tiaozhan";
inline constexpr const char* videos = "shipin";
inline constexpr const char* wheelSpins = "zuanpan";
inline constexpr const char* redPacks = "linghongbao";
}  // namespace missionDay
namespace walletEntry {
inline constexpr const char* amount = "cashNum";
inline constexpr const char* label = "type";
inline constexpr const char* dateTime = "DataTime";
}  // namespace walletEntry
namespace tierFlag {
inline constexpr const char* paid = "ID";
}  // namespace tierFlag
namespace work {
inline constexpr const char* playSeconds = "OnlineTime";
inline constexpr const char* level = "Level";
inline constexpr const char* points = "Exp";
inline constexpr const char* jobId = "WorkingID";
inline constexpr const char* jobSecondsLeft = "WorkingTime";
inline constexpr const char* finishedJobs = "WorkingPassID";
inline constexpr const char* freeMoneyLeft = "FreeAddTime";
inline constexpr const char* videoMoneyLeft = "VideoAddTime";
inline constexpr const char* freeMoneyWait = "FreeAddTime_WaitTime";
inline constexpr const char* collectedTasks = "MissonPassID";
inline constexpr const char* taskProgress = "MissonProgressList";
inline constexpr const char* task = "key";
inline constexpr const char* count = "Value";
}  // namespace work
namespace share {
inline constexpr const char* announced = "showList";
inline constexpr const char* uuid = "key";
inline constexpr const char* status = "Value";
}  // namespace share
namespace checkIn {
inline constexpr const char* day = "Day";
inline constexpr const char* videosToday = "VideoNum";
inline constexpr const char* checkedInToday = "IsPass";
}  // namespace checkIn
namespace adStrategy {
inline constexpr const char* strategy = "Ad_Strategy";
inline constexpr const char* strategyEntry = "num";
inline constexpr const char* strategyLength = "StrategyLength";
inline constexpr const char* strategyCursor = "StrategyID";
inline constexpr const char* shotCount = "ShowWindowProgress";
inline constexpr const char* cashWindowCount = "ShowInterstitialProgress";
inline constexpr const char* declinedPacketCount = "CloseRadProgress";
inline constexpr const char* cashWindowLimit = "MaxInterstitialProgress";
inline constexpr const char* shotLimit = "MaxWindowProgress";
inline constexpr const char* declinedPacketLimit = "MaxCloseRadProgress";
}  // namespace adStrategy
namespace pacing {
inline constexpr const char* goodCount = "now_Good_ADNum";
inline constexpr const char* goodLimit = "max_Good_ADNum";
inline constexpr const char* perfectCount = "now_PERFECT_ADNum";
inline constexpr const char* perfectLimit = "max_PERFECT_ADNum";
inline constexpr const char* perfectInCount = "now_PERFECT_in_ADNum";
inline constexpr const char* perfectInLimit = "max_PERFECT_in_ADNum";
inline constexpr const char* bubblePacketCount = "now_Popo_ADNum";
inline constexpr const char* bubblePacketLimit = "max_Popo_ADNum";
inline constexpr const char* bubblePacketInCount = "now_Popo_in_ADNum";
inline constexpr const char* bubblePacketInLimit = "max_Popo_in_ADNum";
}  // namespace pacing
namespace rateUs {
inline constexpr const char* closingsLeft = "delNum";
inline constexpr const char* rated = "isRate";
}  // namespace rateUs
}  // namespace names::record
