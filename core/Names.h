#pragma once

// The names the world outside the game relies on: the analytics ids, the host application's
// methods and answers, the preference keys, the game server's protocol. Each is read by
// something that does not change with the game (an old install's store, the analytics of past
// versions, a host or a server built apart), so a value here never changes; a new name is added.
// Each section is a namespace of its own, so that sections can be added after the last one.

// Analytics event ids, sent as (id, value) through the host. The value is "1" unless said.
namespace names::analytics::loading {
inline constexpr char kStart[] = "loading_start";
inline constexpr char kEnd[] = "loading_end";
// The same two again for a player who has not finished the first start's guide.
inline constexpr char kNewStart[] = "new_loading_start";
inline constexpr char kNewEnd[] = "new_loading_end";
}  // namespace names::analytics::loading

namespace names::analytics::level {
inline constexpr char kLifeUsed[] = "tili";  // value: the lives used this run, for the first few
// The level started, as the prefix and its number; levels beyond the named ones are number 0.
inline constexpr char kStartPrefix[] = "level";
inline constexpr char kFirstWin[] = "level";  // value: the level won for the first time
}  // namespace names::analytics::level

namespace names::analytics::packet {
inline constexpr char kGoodPraise[] = "good_eject";
inline constexpr char kGreatPraise[] = "perfect_eject";
inline constexpr char kGoodClaimed[] = "good_success";
inline constexpr char kGreatClaimed[] = "perfect_success";
inline constexpr char kInterstitial[] = "chapin";  // value: the packet it followed ("good")
inline constexpr char kCounterClaimed[] = "new_qipao_success";  // the bubble-packet counter's packet
inline constexpr char kNewcomer[] = "xinshou_hongbao";
}  // namespace names::analytics::packet

namespace names::analytics::video {
// Sent with every rewarded video: the value is its label, the _cn twin's its Chinese label.
inline constexpr char kAllClick[] = "video_all_click";
inline constexpr char kAllClickCn[] = "video_all_click_cn";
inline constexpr char kAllSuccess[] = "video_all_success";
inline constexpr char kAllSuccessCn[] = "video_all_success_cn";
// A popup's video: prefix, label, then one of the suffixes.
inline constexpr char kPrefix[] = "video_";
inline constexpr char kClickSuffix[] = "_click";
inline constexpr char kSuccessSuffix[] = "_success";
inline constexpr char kLifeClick[] = "video_tili_click";
inline constexpr char kLifeSuccess[] = "video_tili_success";
inline constexpr char kWheelClick[] = "video_zuanpan_click";
inline constexpr char kWheelSuccess[] = "video_zuanpan_success";
}  // namespace names::analytics::video

// The labels a rewarded video is reported under (the values above, and parts of popups' ids).
namespace names::analytics::video::label {
inline constexpr char kMoves[] = "bushu";
inline constexpr char kLevelPacket[] = "finishhongbao";
inline constexpr char kBoostPrefix[] = "item";  // + the boost's number, from 1
inline constexpr char kLife[] = "tili";
inline constexpr char kTimedBonus[] = "fuli";
inline constexpr char kSignin[] = "qiandao";
inline constexpr char kStreakSignin[] = "lianxu_qiandao";
inline constexpr char kNewcomerGift[] = "xinRenHaoLi";
inline constexpr char kWheel[] = "zhuanpan";
inline constexpr char kWalletCheckIn[] = "qiandao_video";
inline constexpr char kWorkCash[] = "qianbao_shipinquqian";
inline constexpr char kWorkDouble[] = "qianbao_fanbei";
}  // namespace names::analytics::video::label

namespace names::analytics::daily {
inline constexpr char kMissionsClick[] = "haoli_click";  // also sent by the buttons to the timed bonus
inline constexpr char kMissionProgress[] = "haoli_jindu";  // value: the newcomer missions' progress
inline constexpr char kMissionDayPrefix[] = "haoli_day";   // + the day; value: "day_order"
inline constexpr char kMissionsCashOutClick[] = "haoli_tixian_click";
inline constexpr char kSigninClaimed[] = "qiandao_get";  // value: the day
inline constexpr char kTimedBonusClick[] = "fuli_click";
inline constexpr char kTimedBonusClaimed[] = "fuli_success";
inline constexpr char kVideosToday[] = "guanggao_time";  // value: the videos watched today
}  // namespace names::analytics::daily

namespace names::analytics::share {
inline constexpr char kIconClick[] = "fenxiang_icon_click";
inline constexpr char kListClick[] = "fenxiang_liebiao_click";
inline constexpr char kInviteClick[] = "fenxiang_yaoqing_click";
inline constexpr char kPromotedGameClick[] = "waidao_click";  // value: the game's name
inline constexpr char kPromotionGameClick[] = "waidao_game_click";
inline constexpr char kPromotionMapClick[] = "waidao_map_click";
}  // namespace names::analytics::share

namespace names::analytics::wallet {
inline constexpr char kCashOutPush[] = "qianbao_tixian_push";  // value: the tier
inline constexpr char kFirstWorkTierClick[] = "qianbao_300_click";
inline constexpr char kFirstWorkTierPaid[] = "qianbao_300_success";
// A press of the English wallet's cash-out, by the tier chosen; tier 3 sends none.
inline constexpr char kTier0Click[] = "daka_ciri_30tixian_click";
inline constexpr char kTier1Click[] = "daka_50tixian_click";
inline constexpr char kTier2Click[] = "daka_1500tixian_click";
inline constexpr char kTier4Click[] = "tixian_20000";
inline constexpr char kTier5Click[] = "tixian_50000";
inline constexpr char kTier6Click[] = "tixian_100000";
}  // namespace names::analytics::wallet

namespace names::analytics::work {
inline constexpr char kOpen[] = "qianbao_click";
inline constexpr char kLevelUp[] = "qianbao_level";  // value: the level reached
inline constexpr char kJobsClick[] = "qianbao_dagong_click";
inline constexpr char kTasksClick[] = "qianbao_renwu_click";
inline constexpr char kJobFinished[] = "qianbao_dagong_finish";   // value: the job's id
inline constexpr char kTaskFinished[] = "qianbao_renwu_finish";  // value: the task's id
inline constexpr char kFreeClick[] = "qianbao_get_free_click";
inline constexpr char kFreeClaimed[] = "qianbao_get_free_success";
inline constexpr char kVideoClick[] = "qianbao_get_shipin_click";
inline constexpr char kVideoClaimed[] = "qianbao_get_shipin_success";
inline constexpr char kDoubleClick[] = "qianbao_video_fanbei_click";
inline constexpr char kDoubleClaimed[] = "qianbao_video_fanbei_success";
}  // namespace names::analytics::work

// The host application's methods, each called with one text argument.
namespace names::host::method {
inline constexpr char kInitPlatformSdk[] = "initPlatformSDK";
inline constexpr char kIsEnabledNotice[] = "isEnabledNotice";
inline constexpr char kInitVersion[] = "initVersion";
inline constexpr char kAskLanguage[] = "askLanguage";
inline constexpr char kLogin[] = "wxLogin";
inline constexpr char kShare[] = "shareToWx";  // argument: the invite code
inline constexpr char kGamePush[] = "gamePush";  // argument: {"title", "url"} of a promoted game
inline constexpr char kStorePage[] = "startSearchPNAMEIntent";
inline constexpr char kSendEmail[] = "sendEmail";
inline constexpr char kOpenNotice[] = "openNotice";  // the device's notification settings
inline constexpr char kUploadForNewplay[] = "UploadforNewplay";  // a new player's first start, a new day
inline constexpr char kAnalytics[] = "statisticalYMEvents";  // argument: {"evenid", "value"}
inline constexpr char kShowVideoAd[] = "showVideoAd";
inline constexpr char kShowInterstitialAd[] = "showInterstitialAd";
inline constexpr char kShowWindowAd[] = "showWindowAD";
inline constexpr char kShowBanner[] = "showNativeAd";
inline constexpr char kHideBanner[] = "hideNativeAd";
}  // namespace names::host::method

// The host's answers, each a callback name with one text payload.
namespace names::host::callback {
inline constexpr char kPlatform[] = "PlatformSDK_CallBack";  // {"game", "channel", "os"}
inline constexpr char kLogin[] = "LoginCallBack";
inline constexpr char kVideo[] = "videoCallBack";  // the video was watched
inline constexpr char kVideoFail[] = "videoFailCallBack";
inline constexpr char kNotice[] = "isEnabledNoticeCallBack";  // "0" when notifications are off
inline constexpr char kVersion[] = "initVersionCallBack";
inline constexpr char kLanguage[] = "SystemLanguage";
}  // namespace names::host::callback

// The JSON fields of the host's arguments and answers.
namespace names::host::field {
inline constexpr char kEventId[] = "evenid";
inline constexpr char kEventValue[] = "value";
inline constexpr char kTitle[] = "title";
inline constexpr char kUrl[] = "url";
inline constexpr char kGame[] = "game";
inline constexpr char kChannel[] = "channel";
inline constexpr char kOs[] = "os";
// The login answer: {"code": 0, "msg", "data": {"user_info": {...}}}.
inline constexpr char kCode[] = "code";
inline constexpr char kMsg[] = "msg";
inline constexpr char kData[] = "data";
inline constexpr char kUserInfo[] = "user_info";
inline constexpr char kOpenid[] = "openid";
inline constexpr char kInviteCode[] = "invite_code";
inline constexpr char kHeadUrl[] = "headurl";
inline constexpr char kNickname[] = "nickname";
// The login the server makes its account from: "data": {"login": {"kind", "id", "secret"}}.
inline constexpr char kLogin[] = "login";
inline constexpr char kLoginKind[] = "kind";
inline constexpr char kLoginId[] = "id";
inline constexpr char kLoginSecret[] = "secret";
}  // namespace names::host::field

// Preference keys of the values the game keeps outside its records.
namespace names::prefs {
inline constexpr char kLaunched[] = "Lauched";  // 1 once the first start stored lives, gems and sound
inline constexpr char kLives[] = "Lifes";
inline constexpr char kGems[] = "Gems";
inline constexpr char kRestLifeTimer[] = "RestLifeTimer";  // seconds until the next life
inline constexpr char kDateOfExit[] = "DateOfExit";        // when the game was last left, "yyyy-MM-dd HH:mm:ss"
inline constexpr char kMusic[] = "Music";                  // the music's volume, 0 to 1
inline constexpr char kSound[] = "Sound";                  // 0: sounds off
inline constexpr char kNoSound[] = "noSound";              // 1: the field plays no sounds
inline constexpr char kColorMarks[] = "ColorMarks";        // 1: bubbles show their colour's mark
inline constexpr char kOpenLevel[] = "VELKO_OpenLevel";    // the level file the next start plays
inline constexpr char kShowLevel[] = "VELKO_ShowLevel";    // the level number the player sees
inline constexpr char kWon[] = "Won";                      // 1 from a win until the map took it
// A level's best stars and score: the format (fmt) and the prefix of the level's number.
inline constexpr char kLevelStarsFormat[] = "Level.{:03d}.StarsCount";
inline constexpr char kScorePrefix[] = "Score";
inline constexpr char kDayStamp[] = "ktGame_VELKO_BaiscSettingData";  // the last rolled-over day
inline constexpr char kCashOutOrder[] = "ktGame_VELKO_UserData_CashOutOrder";  // the order awaiting its answer
// The e-mail payouts filed and not yet decided, a JSON list.
inline constexpr char kFiledPayouts[] = "ktGame_VELKO_UserData_FiledPayouts";
}  // namespace names::prefs

// What the player has been shown once and is not shown again: 1 once seen.
namespace names::prefs::seen {
inline constexpr char kHowToPlay[] = "Seen.HowToPlay";
inline constexpr char kKindTipPrefix[] = "Seen.Tip.";  // + the kind's name ("Seen.Tip.cubs")
}  // namespace names::prefs::seen

// The day stamp's JSON.
namespace names::prefs::dayStamp {
inline constexpr char kDate[] = "setting_Time";
inline constexpr char kServerDate[] = "server_Time";  // the latest date a server answered
}  // namespace names::prefs::dayStamp

// The pending cash-out order's JSON.
namespace names::prefs::cashOutOrder {
inline constexpr char kOp[] = "op";
inline constexpr char kBody[] = "body";
inline constexpr char kFlags[] = "flags";
inline constexpr char kTier[] = "tier";
inline constexpr char kAmount[] = "amount";
inline constexpr char kLabel[] = "label";
inline constexpr char kDebit[] = "debit";
// The values of "flags".
inline constexpr char kEmailFlags[] = "email";
inline constexpr char kCashOutFlags[] = "tixian";
}  // namespace names::prefs::cashOutOrder

// The game server's operations, posted to its base address plus the code.
namespace names::wire::op {
inline constexpr char kGameSetting[] = "gameSetting";
inline constexpr char kGameCash[] = "gameCash";
inline constexpr char kUserCash[] = "userCash";
inline constexpr char kUserEmail[] = "userEmail";
inline constexpr char kUserEmailState[] = "userEmailState";  // what became of an e-mail request
inline constexpr char kUserInvite[] = "userInvite";
inline constexpr char kUserInfo[] = "userInfo";
inline constexpr char kPush[] = "gamePush";  // the push service's one request, as it is logged
// The books: a login makes or finds the account, and every credit is reported.
inline constexpr char kUserLogin[] = "userLogin";
inline constexpr char kUserCredit[] = "userCredit";
}  // namespace names::wire::op

// The JSON fields of the requests and answers.
namespace names::wire::field {
// Every answer's envelope.
inline constexpr char kCode[] = "code";
inline constexpr char kMsg[] = "msg";
inline constexpr char kData[] = "data";
// Who asks.
inline constexpr char kOpenid[] = "openid";
inline constexpr char kGame[] = "game";
inline constexpr char kChannel[] = "channel";
inline constexpr char kOs[] = "os";
// Cash-outs.
inline constexpr char kAmount[] = "amount";  // whole cents
inline constexpr char kSign[] = "sign";
inline constexpr char kGoodsId[] = "goods_id";
inline constexpr char kEmail[] = "email";
inline constexpr char kOrderId[] = "order_id";
inline constexpr char kFinish[] = "finish";  // a refusal for videos: those watched
inline constexpr char kNeed[] = "need";      // and those the tier needs
// userEmailState's answer: "filed", "paid" (with the operator's reference) or "refused" (with a reason).
inline constexpr char kPayoutStatus[] = "status";
inline constexpr char kReference[] = "reference";
inline constexpr char kReason[] = "reason";
// gameSetting's answer.
inline constexpr char kTimestamp[] = "timestemp";  // milliseconds since 1970
inline constexpr char kGameSetting[] = "game_setting";
// userInvite's answer.
inline constexpr char kList[] = "list";
inline constexpr char kHeadUrl[] = "headurl";
inline constexpr char kNickname[] = "nickname";
inline constexpr char kStatus[] = "status";
inline constexpr char kUuid[] = "uuid";
inline constexpr char kSuccessNum[] = "success_num";
inline constexpr char kUnSuccess[] = "un_success";
// userInfo's answer.
inline constexpr char kFriendLevel[] = "friend_level";
inline constexpr char kFriendExp[] = "friend_exp";
inline constexpr char kNextExp[] = "next_exp";
// The push service: its request's secret and its answer's games.
inline constexpr char kSecret[] = "screct";
inline constexpr char kGameName[] = "game_name";
inline constexpr char kBigIcon[] = "big_icon";
inline constexpr char kIconUrl[] = "icon_url";
inline constexpr char kDownloadUrl[] = "download_url";
inline constexpr char kPushDetailed[] = "push_detailed";
// The books: userLogin's request and answer, userCredit's, and the session every money
// request of a server-made account carries.
inline constexpr char kToken[] = "token";
inline constexpr char kLoginKind[] = "login_kind";
inline constexpr char kLoginId[] = "login_id";
inline constexpr char kLoginSecret[] = "login_secret";
inline constexpr char kBalance[] = "balance_mills";
inline constexpr char kHistory[] = "history";
inline constexpr char kEntryId[] = "entry_id";
inline constexpr char kType[] = "type";
inline constexpr char kMills[] = "mills";  // thousandths of a dollar
inline constexpr char kTimeMs[] = "time_ms";
inline constexpr char kLevel[] = "level";
inline constexpr char kReceipt[] = "receipt";
inline constexpr char kMissionPoints[] = "mission_points";  // the newcomer points a credit reports
inline constexpr char kWorkLevel[] = "work_level";          // and the work level
inline constexpr char kAccepted[] = "accepted";  // and a refused one's kReason
}  // namespace names::wire::field

namespace names::wire {
inline constexpr char kChannel[] = "tt";  // the "channel" every request of the game names
}  // namespace names::wire

// The preference keys of the record stores. A stored record is found again under its key after
// an update, so a key never changes.
namespace names::stores {
inline constexpr char kUser[] = "ktGame_VELKO_UserData";
inline constexpr char kQuickRedPack[] = "ktGame_VELKO_UserData_QuickRedPackData";
inline constexpr char kMissionActivity[] = "ktGame_VELKO_UserData_DayMissonData";
inline constexpr char kWalletHistory[] = "ktGame_VELKO_UserData_WalletDataList";
// The server's books: the session, and the credits not yet decided by the server.
inline constexpr char kServerSession[] = "ktGame_VELKO_ServerSession";
inline constexpr char kCreditQueue[] = "ktGame_VELKO_CreditQueue";
inline constexpr char kPaidTiers[] = "ktGame_VELKO_UserData_TixianDemoData";
inline constexpr char kEmailPaidTiers[] = "ktGame_VELKO_UserData_IECashOut";
inline constexpr char kTimedBonus[] = "ktGame_VELKO_UserData_fuliData";
inline constexpr char kWork[] = "ktGame_VLK_WorkData";
inline constexpr char kWorkClock[] = "ktGame_VLK_WorkClock";
inline constexpr char kShare[] = "ktGame_VLK_ShareData";
inline constexpr char kCheckIn[] = "ktGame_VELKO_SigninData";
inline constexpr char kAdStrategy[] = "ktGame_VELKO_ADData";
inline constexpr char kInterstitialPacing[] = "ktGame_VELKO_HrAdData";
inline constexpr char kRateUs[] = "ktGame_VELKO_Rate";
}  // namespace names::stores

// The JSON keys of the stored records, by record, named for the members they hold. Records
// written by earlier versions are read by these keys, so a key never changes.
namespace names::record {
namespace user {
inline constexpr char kNewPlayerGuide[] = "newPlayerGuide";
inline constexpr char kToday[] = "NowData";
inline constexpr char kMissionDay[] = "missonDay";
inline constexpr char kVideosToday[] = "everyDay_VideoAD";
inline constexpr char kCash[] = "cash";
inline constexpr char kMissionProgress[] = "missonSpeed";
inline constexpr char kCashOutMission1Passed[] = "isPassTixianMisson_1";
inline constexpr char kCashOutMission2Passed[] = "isPassTixianMisson_2";
inline constexpr char kFloatingRedPacks[] = "PopoRedPack";
inline constexpr char kBoosts[] = "BoostNum";
inline constexpr char kBoostCount[] = "num";
inline constexpr char kAccount[] = "myUseInfo";
inline constexpr char kSignin[] = "mysigninData";
inline constexpr char kClaimedMissions[] = "myPassData";
inline constexpr char kWheel[] = "myTurnTableData";
}  // namespace user
namespace account {
inline constexpr char kOpenid[] = "openid";
inline constexpr char kInviteCode[] = "inviteCode";
inline constexpr char kHeadImgUrl[] = "headImgUrl";
inline constexpr char kNickName[] = "nickName";
}  // namespace account
namespace signin {
inline constexpr char kSigninDay[] = "signinDay";
inline constexpr char kSignedToday[] = "isPass";
inline constexpr char kStreakDay[] = "continueSigninDay";
inline constexpr char kStreakSignedToday[] = "isContinuePass";
}  // namespace signin
namespace missionClaim {
inline constexpr char kDay[] = "day";
inline constexpr char kOrder[] = "order";
}  // namespace missionClaim
namespace wheel {
inline constexpr char kDoubled[] = "isDouble";
inline constexpr char kSpins[] = "processNum";
inline constexpr char kTickets[] = "QuanNum";
inline constexpr char kVideosLeft[] = "AdProcess";
inline constexpr char kClaimedBoxes[] = "OtherBoxs";
inline constexpr char kBox[] = "num";
}  // namespace wheel
namespace allowance {
inline constexpr char kUsesLeft[] = "timeNum";
inline constexpr char kWaitSeconds[] = "PlayTime";
}  // namespace allowance
// Also the activity names counted by MissionActivity.
namespace missionDay {
inline constexpr char kTimedBonuses[] = "fuli";
inline constexpr char kLevelsWon[] = "tiaozhan";
inline constexpr char kVideos[] = "shipin";
inline constexpr char kWheelSpins[] = "zuanpan";
inline constexpr char kRedPacks[] = "linghongbao";
}  // namespace missionDay
namespace walletEntry {
inline constexpr char kAmount[] = "cashNum";
inline constexpr char kLabel[] = "type";
inline constexpr char kDateTime[] = "DataTime";
// Added later, written only when set; earlier readers pass over them.
inline constexpr char kEntryId[] = "entryId";
inline constexpr char kNotCounted[] = "notCounted";
}  // namespace walletEntry
namespace tierFlag {
inline constexpr char kPaid[] = "ID";
}  // namespace tierFlag
namespace work {
inline constexpr char kPlaySeconds[] = "OnlineTime";
inline constexpr char kLevel[] = "Level";
inline constexpr char kPoints[] = "Exp";
inline constexpr char kJobId[] = "WorkingID";
inline constexpr char kJobSecondsLeft[] = "WorkingTime";
inline constexpr char kFinishedJobs[] = "WorkingPassID";
inline constexpr char kFreeMoneyLeft[] = "FreeAddTime";
inline constexpr char kVideoMoneyLeft[] = "VideoAddTime";
inline constexpr char kFreeMoneyWait[] = "FreeAddTime_WaitTime";
inline constexpr char kCollectedTasks[] = "MissonPassID";
inline constexpr char kTaskProgress[] = "MissonProgressList";
inline constexpr char kTask[] = "key";
inline constexpr char kCount[] = "Value";
}  // namespace work
namespace share {
inline constexpr char kAnnounced[] = "showList";
inline constexpr char kUuid[] = "key";
inline constexpr char kStatus[] = "Value";
}  // namespace share
namespace checkIn {
inline constexpr char kDay[] = "Day";
inline constexpr char kVideosToday[] = "VideoNum";
inline constexpr char kCheckedInToday[] = "IsPass";
}  // namespace checkIn
namespace adStrategy {
inline constexpr char kStrategy[] = "Ad_Strategy";
inline constexpr char kStrategyEntry[] = "num";
inline constexpr char kStrategyLength[] = "StrategyLength";
inline constexpr char kStrategyCursor[] = "StrategyID";
inline constexpr char kShotCount[] = "ShowWindowProgress";
inline constexpr char kCashWindowCount[] = "ShowInterstitialProgress";
inline constexpr char kDeclinedPacketCount[] = "CloseRadProgress";
inline constexpr char kCashWindowLimit[] = "MaxInterstitialProgress";
inline constexpr char kShotLimit[] = "MaxWindowProgress";
inline constexpr char kDeclinedPacketLimit[] = "MaxCloseRadProgress";
}  // namespace adStrategy
namespace pacing {
inline constexpr char kGoodCount[] = "now_Good_ADNum";
inline constexpr char kGoodLimit[] = "max_Good_ADNum";
inline constexpr char kPerfectCount[] = "now_PERFECT_ADNum";
inline constexpr char kPerfectLimit[] = "max_PERFECT_ADNum";
inline constexpr char kPerfectInCount[] = "now_PERFECT_in_ADNum";
inline constexpr char kPerfectInLimit[] = "max_PERFECT_in_ADNum";
inline constexpr char kBubblePacketCount[] = "now_Popo_ADNum";
inline constexpr char kBubblePacketLimit[] = "max_Popo_ADNum";
inline constexpr char kBubblePacketInCount[] = "now_Popo_in_ADNum";
inline constexpr char kBubblePacketInLimit[] = "max_Popo_in_ADNum";
}  // namespace pacing
namespace rateUs {
inline constexpr char kClosingsLeft[] = "delNum";
inline constexpr char kRated[] = "isRate";
}  // namespace rateUs
}  // namespace names::record

// A cash-out's answer names the withdrawal it settles: its id (with the amount and goods id above).
namespace names::wire::field {
inline constexpr char kWithdrawalId[] = "id";
}  // namespace names::wire::field
