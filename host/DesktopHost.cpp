/*
 * Answers the game's named host calls from a table of handlers. A call is logged, looked up and
 * run; a handler with something to answer sends it through reply, which logs the answer before
 * passing it on. Most answers are sent inside the call itself, but a video left to the player is
 * answered later, from a callback held by the host screens. Addresses are checked for their scheme
 * before the desktop services get them.
 */
#include "host/DesktopHost.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "host/DeviceLanguage.h"
#include "host/OpenableUrl.h"

// Members are initialised in their declared order, so options_ is filled first and the seed,
// folder and server settings below are read from the member, not from the moved-from parameter
// (inside the parentheses the names carry the underscore). The log's clock captures the engine by
// reference, so the engine must outlive this host.
DesktopHost::DesktopHost(engine::Engine& engine, HostOptions options, std::unique_ptr<DesktopServices> services)
    : Host(engine),
      options_(std::move(options)),
      videoDraws_(options_.seed),
      services_(std::move(services)),
      log_(options_.dataDir, [&engine] { return engine.time().unscaledTime; }),
      network_(serverAddressOf(options_.serverUrl), options_.networkInterval, options_.networkTimeout),
      notice_(options_.dataDir) {
  // Listing a method with this empty handler keeps call from warning that it is unknown.
  auto ignore = [](const std::string&) {};
  methods_ = {
      {"initPlatformSDK",
       [this](const std::string&) {
         nlohmann::ordered_json platform = {
             {"game", options_.platformGame}, {"channel", options_.platformChannel}, {"os", options_.platformOs}};
         reply("PlatformSDK_CallBack", platform.dump());
       }},
      {"isEnabledNotice", [this](const std::string&) { reply("isEnabledNoticeCallBack", notice_.enabled() ? "1" : "0"); }},
      {"initVersion", [this](const std::string&) { reply("initVersionCallBack", PELLARO_VERSION); }},
      {"askLanguage", [this](const std::string&) { reply("SystemLanguage", deviceLanguage()); }},
      {"wxLogin",
       [this](const std::string&) {
         // The account stays in memory after the first login, so later logins in the same run give
         // the same openid even when the file could not be written.
         if (!account_) account_ = GuestAccount::loadOrCreate(options_.dataDir);
         reply("LoginCallBack", account_->loginAnswer());
       }},
      {"shareToWx",
       [this](const std::string& inviteCode) {
         if (inviteCode.empty())
           spdlog::warn("host: nothing to share (no invite code)");
         else if (services_ && services_->setClipboard(inviteCode))
           screens_.showToast("Invite code " + inviteCode + " copied");
       }},
      {"gamePush", [this](const std::string& payload) { download(payload); }},
      {"startSearchPNAMEIntent", [this](const std::string&) { openConfigured(options_.storeUrl, "store page (store_url)"); }},
      {"sendEmail", [this](const std::string&) { openConfigured(options_.feedbackUrl, "feedback address (feedback_url)"); }},
      {"openNotice",
       [this](const std::string&) {
         // The callback passes each flip of the switch to notice_; no answer goes back to the
         // game.
         screens_.showNoticeSettings(notice_.enabled(), [this](bool enabled) { notice_.set(enabled); });
       }},
      {"showVideoAd", [this](const std::string&) { showVideo(); }},
      {"showInterstitialAd", [this](const std::string&) { screens_.showInterstitial(); }},
      {"showWindowAD", [this](const std::string&) { screens_.showWindowAd(); }},
      {"showNativeAd", [this](const std::string&) { screens_.setBanner(true); }},
      {"hideNativeAd", [this](const std::string&) { screens_.setBanner(false); }},
      {"statisticalYMEvents", ignore},
      {"UploadforNewplay", ignore},
  };
}

void DesktopHost::call(const std::string& method, const std::string& argument) {
  // Logged before the lookup, so calls to unknown methods are on record too.
  log_.call(method, argument);
  auto it = methods_.find(method);
  if (it == methods_.end()) {
    spdlog::warn("host: no method '{}'", method);
    return;
  }
  it->second(argument);
}

void DesktopHost::reply(const std::string& callback, const std::string& payload) {
  log_.answer(callback, payload);
  answer(callback, payload);
}

void DesktopHost::showVideo() {
  // The name of the callback carries the result; the payload is "0" either way. Only the Random
  // case takes a draw, so its answers depend on the seed and on how many videos were asked for
  // before.
  switch (options_.video) {
    case VideoAnswer::Success: reply("videoCallBack", "0"); return;
    case VideoAnswer::Fail: reply("videoFailCallBack", "0"); return;
    case VideoAnswer::Random: reply(videoDraws_.chance(0.5) ? "videoCallBack" : "videoFailCallBack", "0"); return;
    case VideoAnswer::Ask:
      screens_.showVideo(options_.videoSeconds,
                         [this](bool watched) { reply(watched ? "videoCallBack" : "videoFailCallBack", "0"); });
      return;
  }
}

void DesktopHost::openConfigured(const std::string& url, const char* what) {
  if (url.empty()) {
    spdlog::warn("host: no {} is configured", what);
    return;
  }
  if (!isOpenableUrl(url)) {
    spdlog::warn("host: the {} is not an http, https or mailto address; not opened", what);
    return;
  }
  // The toast appears only when the desktop accepted the address; without services nothing is
  // opened and nothing is shown.
  if (services_ && services_->openUrl(url))
    screens_.showToast(url.rfind("mailto:", 0) == 0 ? "Opened in your mail program" : "Opened in your browser");
}

void DesktopHost::download(const std::string& payload) {
  // With exceptions turned off, malformed JSON gives a discarded value that is not an object, so
  // it ends at the same warning as a missing or non-text "url".
  auto json = nlohmann::json::parse(payload, nullptr, false);
  auto url = json.is_object() ? json.find("url") : json.end();
  if (!json.is_object() || url == json.end() || !url->is_string()) {
    spdlog::warn("host: a download without a link; nothing opened");
    return;
  }
  const std::string link = url->get<std::string>();
  // Narrower than the check for configured addresses: a mailto link is acceptable there but not as
  // a download.
  if (!isWebUrl(link)) {
    spdlog::warn("host: a download link that is not http or https; not opened");
    return;
  }
  // The desktop's browser fetches it; the host never runs what it downloads.
  if (services_ && services_->openUrl(link)) screens_.showToast("The download opens in your browser");
}
