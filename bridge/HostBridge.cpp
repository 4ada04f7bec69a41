/*
 * Turns the game's requests into named calls on the host application and hands the host's named
 * answers to member functions through a lookup table. A request returns nothing, so what its
 * answer needs waits in members: the two video actions, the cooldown and the quiet login flag. On
 * start the bridge takes the shared slot, connects the host, installs itself as the way out for
 * analytics and window ads, and then sends its first requests; on destruction it undoes these
 * links. Each frame runs down the video cooldown and checks whether the player must be logged in
 * again.
 */
#include "bridge/HostBridge.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "bridge/AdStrategy.h"
#include "bridge/AnalyticsEvent.h"
#include "bridge/Host.h"
#include "bridge/HostAnswers.h"
#include "core/Analytics.h"
#include "core/GameSettings.h"
#include "core/Names.h"
#include "core/Texts.h"
#include "economy/Player.h"
#include "economy/ServerBooks.h"
#include "engine/Engine.h"

namespace {

// News texts the bridge shows.
constexpr int kLoginDone = 0;
constexpr int kLoginEmpty = 1;
// Shared by a refused login, an unusable login answer and a video asked for without network.
constexpr int kLoginFailedOrNoNetwork = 2;
// Completed by showVideoAd with the seconds left and "s".
constexpr int kWaitPrefix = 3;
constexpr int kVideoFailed = 4;

namespace method = names::host::method;
namespace callback = names::host::callback;
namespace video = names::analytics::video;

using Answer = void (HostBridge::*)(const std::string&);

// The handlers are named from outside the class, so each one must stay a public member with the
// same signature.
const std::map<std::string, Answer>& answers() {
  static const std::map<std::string, Answer> table = {
      {callback::kPlatform, &HostBridge::PlatformSDK_CallBack},
      {callback::kLogin, &HostBridge::LoginCallBack},
      {callback::kVideo, &HostBridge::videoCallBack},
      {callback::kVideoFail, &HostBridge::videoFailCallBack},
      {callback::kNotice, &HostBridge::isEnabledNoticeCallBack},
      {callback::kVersion, &HostBridge::initVersionCallBack},
      {callback::kLanguage, &HostBridge::SystemLanguage},
  };
  return table;
}

}  // namespace

HostBridge::Shared& HostBridge::of(engine::Engine& engine) { return engine.services().get<Shared>(); }

HostBridge& HostBridge::create(engine::Engine& engine, std::shared_ptr<Host> host) {
  // The `host` of a later call is dropped: the first bridge keeps the one it was made with.
  if (HostBridge* current = of(engine).current) return *current;
  auto& object = engine.persistentScene().createObject("AsMgr");
  return object.addComponent<HostBridge>(std::move(host));
}

void HostBridge::awake() {
  Shared& shared = of(engine());
  // Leaves before connecting or installing anything, so the surplus bridge takes nothing over from
  // the current one.
  if (shared.current && shared.current != this) {
    spdlog::warn("a second host bridge was made; it is removed");
    engine().destroy(gameObject());
    return;
  }
  shared.current = this;
  engine().dontDestroyOnLoad(gameObject());
  // Comes before the first requests below, so that their answers find a receiver.
  connectHost();
  // This action and the two below capture `this`, so onDestroy has to clear them.
  Analytics::of(engine()).sink = [this](const std::string& id, const std::string& value) { statisticalYMEvents(id, value); };
  AdStrategy::Host& ads = AdStrategy::of(engine()).host;
  ads.showWindowAD = [this] { showWindowAD(); };
  ads.showInterstitialAd = [this] { showInterstitialAd(); };

  initPlatformSDK();
  isEnabledNotice();
  initVersion();
}

void HostBridge::connectHost() {
  if (!_ajc) {
    spdlog::warn("no host application: ads, login and sharing are not available");
    return;
  }
  _ajc->connect([this](const std::string& callback, const std::string& payload) { receive(callback, payload); });
}

void HostBridge::onDestroy() {
  Shared& shared = of(engine());
  // A surplus bridge ends here; going on would cut the links of the bridge in use.
  if (shared.current != this) return;
  shared.current = nullptr;
  if (_ajc) _ajc->disconnect();
  Analytics::of(engine()).sink = nullptr;
  AdStrategy::of(engine()).host = {};
}

void HostBridge::update() {
  // Clamped at 0: with 0.01 s left, a frame of 0.016 s gives 0 and not a negative wait.
  if (waitTime_ad > 0) waitTime_ad = std::max(0.f, waitTime_ad - engine().time().deltaTime);
  // Once the stores are loaded: a player logged in without a session with the server (logged in
  // before the books, or the session lapsed) is logged in again through the host, without a tip.
  // The same when the server drops the session during the run.
  Player& player = Player::of(engine());
  ServerBooks& books = ServerBooks::of(engine());
  // Waits for the user data, then holds for one frame only; after that just a lost session leads
  // in here.
  const bool firstCheck = !sessionChecked_ && player.hasUserData();
  if (firstCheck || books.takeLostSession()) {
    sessionChecked_ = true;
    // A player who never logged in is left alone.
    if (player.checkHaveLogin() && !books.hasSession()) {
      // Set before the request, because LoginCallBack reads it to leave out the success tip.
      quietLogin_ = true;
      OnWX_login();
    }
  }
}

void HostBridge::callAs(const std::string& method, const std::string& argument) {
  const GameSettings& common = GameSettings::of(engine());
  // The caller gets no sign of a dropped call, which is why showVideoAd settles the check build
  // itself.
  if (common.isKtgame_WhiteBag || common.isKtgameCheck) return;
  if (_ajc) _ajc->call(method, argument);
}

// ---- calls into the host

void HostBridge::initPlatformSDK() { callAs(method::kInitPlatformSdk, ""); }
void HostBridge::isEnabledNotice() { callAs(method::kIsEnabledNotice, "0"); }
void HostBridge::initVersion() { callAs(method::kInitVersion, "0"); }
void HostBridge::OnWX_login() { callAs(method::kLogin, ""); }
void HostBridge::shareToWx() { callAs(method::kShare, Player::of(engine()).myUserInfo().inviteCode); }
void HostBridge::gamePush(const std::string& payload) { callAs(method::kGamePush, payload); }
void HostBridge::startSearchPNAMEIntent() { callAs(method::kStorePage, "0"); }
void HostBridge::sendEmail() { callAs(method::kSendEmail, "0"); }
void HostBridge::showInterstitialAd() { callAs(method::kShowInterstitialAd, "demo"); }
void HostBridge::showWindowAD() { callAs(method::kShowWindowAd, ""); }
void HostBridge::showBannerAd() { callAs(method::kShowBanner, "demo"); }
void HostBridge::hideBannerAd() { callAs(method::kHideBanner, "demo"); }
void HostBridge::openNotice() { callAs(method::kOpenNotice, "0"); }
void HostBridge::UploadforNewplay() { callAs(method::kUploadForNewplay, "0"); }
void HostBridge::askLanguage() { callAs(method::kAskLanguage, "0"); }

void HostBridge::statisticalYMEvents(const std::string& evenid, const std::string& value) {
  // The host takes one text per call, so id and value travel together as JSON.
  callAs(method::kAnalytics, AnalyticsEvent{evenid, value}.toJson());
}

void HostBridge::showInterstitialAdWaitTime(float time) {
  invoke("showInterstitialAd", time, [this] { showInterstitialAd(); });
  invoke("hideBannerAd", time, [this] { hideBannerAd(); });
}

// Asks for a rewarded video and keeps `cb` and `fcb` until the answer. A request turned away for
// want of network or during the cooldown runs neither action and leaves those of an earlier
// request in place.
void HostBridge::showVideoAd(CallBack<> cb, CallBack<> fcb) {
  if (AdStrategy::of(engine()).showVideoID() != 1) {
    // A window-ad slot: the reward does not wait for the host.
    showWindowAD();
    _videoCB = std::move(cb);
    // Pays through the same path as a real answer, so the event, the daily count and the clearing
    // of the failure action happen here too; the receipt is empty.
    videoCallBack("");
    return;
  }
  // A missing host counts as no network.
  if (!_ajc || !_ajc->networkReachable()) {
    videoUnpaid();
    spdlog::info("当前没有网络！");
    tip(news(kLoginFailedOrNoNetwork));
    return;
  }
  if (waitTime_ad > 0) {
    // Rounded up, so 0.4 s left reads "1s"; a plain cast would show "0s".
    tip(news(kWaitPrefix) + std::to_string(static_cast<int>(std::ceil(waitTime_ad))) + "s");
    return;
  }
  _videoCB = std::move(cb);
  _videoCB_Fail = std::move(fcb);
  // On this path a second tap within the second is turned away above, before it can replace the
  // actions just stored.
  waitTime_ad = 1.0f;
  const GameSettings& common = GameSettings::of(engine());
  // callAs sends nothing in this build, so no answer would come; the reward is paid at once.
  if (common.isKtgameCheck) {
    videoCallBack("");
    return;
  }
  // The caller sets both labels before it asks, as LifeVideoButton::addLift does.
  statisticalYMEvents(video::kAllClick, common.video_Type);
  statisticalYMEvents(video::kAllClickCn, common.video_Type_cn);
  callAs(method::kShowVideoAd, "0");
}

// ---- answers from the host

void HostBridge::receive(const std::string& callback, const std::string& payload) {
  auto it = answers().find(callback);
  if (it == answers().end()) {
    spdlog::warn("the host answered with an unknown callback '{}'; ignored", callback);
    return;
  }
  (this->*(it->second))(payload);
}

void HostBridge::videoCallBack(const std::string& payload) {
  const GameSettings& common = GameSettings::of(engine());
  statisticalYMEvents(video::kAllSuccess, common.video_Type);
  statisticalYMEvents(video::kAllSuccessCn, common.video_Type_cn);
  Player::of(engine()).ADD_EveryDay_VideoAD();
  // Forgets an earlier failure, so videoFailedWithin is false again.
  videoUnpaidAt_ = -1;
  // The answer settles the request: its failure action must not run after a success.
  _videoCB_Fail = nullptr;
  // The member is emptied before the action runs: a repeated answer pays nothing, and a new video
  // requested from inside the action keeps its own actions.
  CallBack<> cb = std::exchange(_videoCB, nullptr);
  // The host's receipt goes with the credits the reward makes ("0" from a host that signs none).
  ServerBooks& books = ServerBooks::of(engine());
  books.videoReceipt = payload == "0" ? "" : payload;
  if (cb) cb();
  // The receipt stands only while the action runs, so a later credit cannot carry it.
  books.videoReceipt.clear();
}

void HostBridge::videoUnpaid() { videoUnpaidAt_ = engine().time().time; }

bool HostBridge::videoFailedWithin(double seconds) const {
  // The first test is needed because -1 stands for no failure: at game time 60 the difference
  // would be 61, which is below 120 and would look like a recent one. A failure at 100 counts
  // until just before 220.
  return videoUnpaidAt_ >= 0 && engine().time().time - videoUnpaidAt_ < seconds;
}

bool HostBridge::videoFailedLately(engine::Engine& engine) {
  const HostBridge* bridge = of(engine).current;
  // Without a bridge the answer is false.
  return bridge && bridge->videoFailedWithin(120);
}

void HostBridge::videoFailCallBack(const std::string&) {
  videoUnpaid();
  tip(news(kVideoFailed));
  // A success arriving after the failure must not pay the reward.
  _videoCB = nullptr;
  // Taken out before it runs, so it runs once and may itself ask for another video.
  CallBack<> fcb = std::exchange(_videoCB_Fail, nullptr);
  if (fcb) fcb();
}

void HostBridge::PlatformSDK_CallBack(const std::string& payload) {
  auto answer = readPlatformAnswer(payload);
  // An empty payload matches neither test, so the identity stays unchanged without a warning.
  if (auto* platform = std::get_if<PlatformIdentity>(&answer)) GameSettings::of(engine()).myPlatformData = *platform;
  if (auto* fault = std::get_if<std::string>(&answer))
    spdlog::warn("the host's platform answer is unusable ({}); the identity stays as it was", *fault);
}

void HostBridge::isEnabledNoticeCallBack(const std::string& payload) {
  // Only "0" means off; an empty payload reads as on.
  GameSettings::of(engine()).isOpenNotice = payload != "0";
}

void HostBridge::initVersionCallBack(const std::string& payload) { GameSettings::of(engine()).verson = payload; }

void HostBridge::SystemLanguage(const std::string& payload) { GameSettings::of(engine()).language = payload; }

// Stores the account of a successful login and passes it on to the server's books; the outcomes
// that count as failures go through loginFailed and leave the account untouched.
void HostBridge::LoginCallBack(const std::string& result) {
  using Outcome = LoginAnswer::Outcome;
  const LoginAnswer answer = readLoginAnswer(result);
  switch (answer.outcome) {
    case Outcome::Empty: return loginFailed(kLoginEmpty);
    case Outcome::Refused: return loginFailed(kLoginFailedOrNoNetwork);
    case Outcome::Unusable:
      spdlog::warn("the host's login answer is unusable ({}); the account stays as it was", answer.fault);
      return loginFailed(kLoginFailedOrNoNetwork);
    // Ends without a tip, a window or a change to the account.
    case Outcome::NoAccount: return;
    case Outcome::Account: break;
  }
  Player::of(engine()).saveUserInfo(answer.account);
  // The server's account, when the server keeps the books; until it answers, the host's.
  ServerBooks::of(engine()).login(answer.login, answer.account);
  // Follows saveUserInfo, so the bar redraws after the new account is in.
  if (screens.SetUserInfo) screens.SetUserInfo();
  // Reading the flag also resets it, so the next login the player asks for shows its tip.
  if (!std::exchange(quietLogin_, false)) tip(news(kLoginDone));
}

void HostBridge::loginFailed(int newsText) {
  tip(news(newsText));
  if (screens.showAuthorizationWindow) screens.showAuthorizationWindow();
}

std::string HostBridge::news(int n) const { return Texts::of(engine()).GetNewsText(n); }

void HostBridge::tip(const std::string& text) {
  if (screens.ShowCommonNews) screens.ShowCommonNews(text);
}
