/*
 * Carries the game's requests to the host application as a method name with one text, and routes
 * the host's named answers to handlers that update game data, show a news text or run waiting
 * callbacks. awake registers the single instance, connects the host and hooks up analytics and the
 * ad counters before it makes the first host calls; onDestroy undoes this. A rewarded video keeps
 * its two callbacks here from showVideoAd until a success or failure answer settles it.
 */
#include "bridge/AsMgr.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "bridge/Host.h"
#include "bridge/HostAnswers.h"
#include "bridge/KtGameADData.h"
#include "bridge/UmData.h"
#include "core/Analytics.h"
#include "core/KtGameLanguage.h"
#include "core/ktGameCommonData.h"
#include "economy/ktGameData.h"
#include "engine/Engine.h"

namespace {

// News texts the bridge shows.
constexpr int kLoginDone = 0;
constexpr int kLoginEmpty = 1;
constexpr int kLoginFailedOrNoNetwork = 2;
constexpr int kWaitPrefix = 3;
constexpr int kVideoFailed = 4;

using Answer = void (AsMgr::*)(const std::string&);

// Maps the callback names the host may use to their handlers. A new answer needs an entry here, or
// receive logs and ignores it.
const std::map<std::string, Answer>& answers() {
  static const std::map<std::string, Answer> table = {
      {"PlatformSDK_CallBack", &AsMgr::PlatformSDK_CallBack},
      {"LoginCallBack", &AsMgr::LoginCallBack},
      {"videoCallBack", &AsMgr::videoCallBack},
      {"videoFailCallBack", &AsMgr::videoFailCallBack},
      {"isEnabledNoticeCallBack", &AsMgr::isEnabledNoticeCallBack},
      {"initVersionCallBack", &AsMgr::initVersionCallBack},
      {"SystemLanguage", &AsMgr::SystemLanguage},
  };
  return table;
}

}  // namespace

AsMgr::Shared& AsMgr::of(engine::Engine& engine) { return engine.services().get<Shared>(); }

AsMgr& AsMgr::create(engine::Engine& engine, std::shared_ptr<Host> host) {
  // When a bridge already exists it is returned and the host passed in goes unused.
  if (AsMgr* ins = of(engine).ins) return *ins;
  auto& object = engine.persistentScene().createObject("AsMgr");
  return object.addComponent<AsMgr>(std::move(host));
}

void AsMgr::awake() {
  Shared& shared = of(engine());
  // A second instance leaves before it touches the host or the hooks, so the first one keeps
  // working.
  if (shared.ins && shared.ins != this) {
    spdlog::warn("a second host bridge was made; it is removed");
    engine().destroy(gameObject());
    return;
  }
  shared.ins = this;
  engine().dontDestroyOnLoad(gameObject());
  connectHost();
  // This hook and the two ad hooks below capture this, so onDestroy must clear them before the
  // component is gone.
  Analytics::of(engine()).sink = [this](const std::string& id, const std::string& value) { statisticalYMEvents(id, value); };
  KtGameADData::Host& ads = KtGameADData::of(engine()).host;
  ads.showWindowAD = [this] { showWindowAD(); };
  ads.showInterstitialAd = [this] { showInterstitialAd(); };

  // These calls come after connectHost because an answer arriving with no receiver connected is
  // dropped.
  initPlatformSDK();
  isEnabledNotice();
  initVersion();
}

void AsMgr::connectHost() {
  // Without a host the bridge still registers and runs; callAs then sends nothing.
  if (!_ajc) {
    spdlog::warn("no host application: ads, login and sharing are not available");
    return;
  }
  _ajc->connect([this](const std::string& callback, const std::string& payload) { receive(callback, payload); });
}

void AsMgr::onDestroy() {
  Shared& shared = of(engine());
  // A duplicate removed by awake also ends up here. It must not disconnect the host or clear the
  // hooks that belong to the registered instance.
  if (shared.ins != this) return;
  shared.ins = nullptr;
  if (_ajc) _ajc->disconnect();
  Analytics::of(engine()).sink = nullptr;
  KtGameADData::of(engine()).host = {};
}

void AsMgr::update() {
  // Counts the wait between videos down by frame time and stops at 0.
  if (waitTime_ad > 0) waitTime_ad = std::max(0.f, waitTime_ad - engine().time().deltaTime);
}

// The bridge's requests to the host go through here. Either of the two flags silences them without
// a log line, so code that waits for an answer must handle that case itself.
void AsMgr::callAs(const std::string& method, const std::string& argument) {
  const ktGameCommonData& common = ktGameCommonData::of(engine());
  if (common.isKtgame_WhiteBag || common.isKtgameCheck) return;
  if (_ajc) _ajc->call(method, argument);
}

// ---- calls into the host

void AsMgr::initPlatformSDK() { callAs("initPlatformSDK", ""); }
void AsMgr::isEnabledNotice() { callAs("isEnabledNotice", "0"); }
void AsMgr::initVersion() { callAs("initVersion", "0"); }
void AsMgr::OnWX_login() { callAs("wxLogin", ""); }
void AsMgr::shareToWx() { callAs("shareToWx", ktGameData::of(engine()).myUserInfo().inviteCode); }
void AsMgr::gamePush(const std::string& payload) { callAs("gamePush", payload); }
void AsMgr::startSearchPNAMEIntent() { callAs("startSearchPNAMEIntent", "0"); }
void AsMgr::sendEmail() { callAs("sendEmail", "0"); }
void AsMgr::showInterstitialAd() { callAs("showInterstitialAd", "demo"); }
void AsMgr::showWindowAD() { callAs("showWindowAD", ""); }
// The host knows the banner calls under the names showNativeAd and hideNativeAd.
void AsMgr::showBannerAd() { callAs("showNativeAd", "demo"); }
void AsMgr::hideBannerAd() { callAs("hideNativeAd", "demo"); }
void AsMgr::openNotice() { callAs("openNotice", "0"); }
void AsMgr::UploadforNewplay() { callAs("UploadforNewplay", "0"); }
void AsMgr::askLanguage() { callAs("askLanguage", "0"); }

void AsMgr::statisticalYMEvents(const std::string& evenid, const std::string& value) {
  callAs("statisticalYMEvents", UmData{evenid, value}.toJson());
}

void AsMgr::showInterstitialAdWaitTime(float time) {
  // Both calls use the same delay, so the banner goes away around the time the interstitial is
  // asked for.
  invoke("showInterstitialAd", time, [this] { showInterstitialAd(); });
  invoke("hideBannerAd", time, [this] { hideBannerAd(); });
}

void AsMgr::showVideoAd(CallBack<> cb, CallBack<> fcb) {
  // Asking for the entry advances the strategy cursor, even when the request is then turned away
  // for lack of network or because of the wait.
  if (KtGameADData::of(engine()).showVideoID() != 1) {
    // A window-ad slot: the reward does not wait for the host.
    showWindowAD();
    // The failure action is not stored, since videoCallBack settles the request at once.
    _videoCB = std::move(cb);
    videoCallBack("");
    return;
  }
  // A request turned away here or by the wait below runs neither callback and leaves those of an
  // earlier request in place.
  if (!_ajc || !_ajc->networkReachable()) {
    spdlog::info("当前没有网络！");
    tip(news(kLoginFailedOrNoNetwork));
    return;
  }
  if (waitTime_ad > 0) {
    // Rounded up, so 0.4 left shows as "1s" and never as "0s".
    tip(news(kWaitPrefix) + std::to_string(static_cast<int>(std::ceil(waitTime_ad))) + "s");
    return;
  }
  _videoCB = std::move(cb);
  _videoCB_Fail = std::move(fcb);
  // Until update has counted this down, another real video request only gets the wait text.
  waitTime_ad = 1.0f;
  const ktGameCommonData& common = ktGameCommonData::of(engine());
  // callAs sends nothing in this mode, so no answer would come; the request is settled as a
  // success here.
  if (common.isKtgameCheck) {
    videoCallBack("");
    return;
  }
  statisticalYMEvents("video_all_click", common.video_Type);
  statisticalYMEvents("video_all_click_cn", common.video_Type_cn);
  callAs("showVideoAd", "0");
}

// ---- answers from the host

void AsMgr::receive(const std::string& callback, const std::string& payload) {
  auto it = answers().find(callback);
  if (it == answers().end()) {
    spdlog::warn("the host answered with an unknown callback '{}'; ignored", callback);
    return;
  }
  (this->*(it->second))(payload);
}

// Runs for a host answer and also directly from showVideoAd. The payload is not used.
void AsMgr::videoCallBack(const std::string&) {
  const ktGameCommonData& common = ktGameCommonData::of(engine());
  statisticalYMEvents("video_all_success", common.video_Type);
  statisticalYMEvents("video_all_success_cn", common.video_Type_cn);
  ktGameData::of(engine()).ADD_EveryDay_VideoAD();
  // The answer settles the request: its failure action must not run after a success.
  _videoCB_Fail = nullptr;
  // The member is emptied before the call, so the reward may start another video without losing
  // its new callbacks, and a repeated answer finds no reward to run.
  CallBack<> cb = std::exchange(_videoCB, nullptr);
  if (cb) cb();
}

void AsMgr::videoFailCallBack(const std::string&) {
  tip(news(kVideoFailed));
  // A success arriving after the failure must not pay the reward.
  _videoCB = nullptr;
  // Emptied first for the same reason as in videoCallBack.
  CallBack<> fcb = std::exchange(_videoCB_Fail, nullptr);
  if (fcb) fcb();
}

void AsMgr::PlatformSDK_CallBack(const std::string& payload) {
  // An empty payload gives neither a platform nor a fault, so the identity stays and nothing is
  // logged.
  auto answer = readPlatformAnswer(payload);
  if (auto* platform = std::get_if<PlatformData>(&answer)) ktGameCommonData::of(engine()).myPlatformData = *platform;
  if (auto* fault = std::get_if<std::string>(&answer))
    spdlog::warn("the host's platform answer is unusable ({}); the identity stays as it was", *fault);
}

void AsMgr::isEnabledNoticeCallBack(const std::string& payload) {
  // Only the exact text "0" means off; an empty payload counts as on.
  ktGameCommonData::of(engine()).isOpenNotice = payload != "0";
}

void AsMgr::initVersionCallBack(const std::string& payload) { ktGameCommonData::of(engine()).verson = payload; }

void AsMgr::SystemLanguage(const std::string& payload) { ktGameCommonData::of(engine()).language = payload; }

void AsMgr::LoginCallBack(const std::string& result) {
  using Outcome = LoginAnswer::Outcome;
  const LoginAnswer answer = readLoginAnswer(result);
  switch (answer.outcome) {
    case Outcome::Empty: return loginFailed(kLoginEmpty);
    case Outcome::Refused: return loginFailed(kLoginFailedOrNoNetwork);
    case Outcome::Unusable:
      spdlog::warn("the host's login answer is unusable ({}); the account stays as it was", answer.fault);
      return loginFailed(kLoginFailedOrNoNetwork);
    // An answer without an account changes nothing and shows no text or window.
    case Outcome::NoAccount: return;
    case Outcome::Account: break;
  }
  // The account is saved before the screen is told, so a refresh can read the new data.
  ktGameData::of(engine()).saveUserInfo(answer.account);
  if (screens.SetUserInfo) screens.SetUserInfo();
  tip(news(kLoginDone));
}

// Shows the reason first, then offers the authorization window if a screen has set that action.
void AsMgr::loginFailed(int newsText) {
  tip(news(newsText));
  if (screens.showAuthorizationWindow) screens.showAuthorizationWindow();
}

std::string AsMgr::news(int n) const { return KtGameLanguage::of(engine()).GetNewsText(n); }

void AsMgr::tip(const std::string& text) {
  // With no screen action set the text is dropped.
  if (screens.ShowCommonNews) screens.ShowCommonNews(text);
}
