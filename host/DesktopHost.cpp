/*
 * Turns the game's named calls into actions on the desktop and sends answers back under callback
 * names. The constructor fills a table from method name to handler; call() looks the name up and
 * runs the handler, and a handler with an answer sends it through reply(). Some calls, such as
 * sharing or opening a page, get no answer and show at most a toast. A video's answer can come
 * long after its call, when the screen for it ends.
 */
#include "host/DesktopHost.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "core/Names.h"
#include "core/VideoReceipt.h"
#include "engine/Engine.h"
#include "host/DeviceLanguage.h"
#include "host/OpenableUrl.h"

namespace {

namespace method = names::host::method;
namespace callback = names::host::callback;
namespace field = names::host::field;

}  // namespace

// Members are built in the header's order, where options_ comes first, so the later ones read
// options_ and not the parameter it was moved from. The log's clock holds a reference to the
// engine, which therefore has to outlive this host.
DesktopHost::DesktopHost(engine::Engine& engine, HostOptions options, std::unique_ptr<DesktopServices> services)
    : Host(engine),
      options_(std::move(options)),
      videoDraws_(options_.seed),
      services_(std::move(services)),
      log_(options_.dataDir, [&engine] { return engine.time().unscaledTime; }),
      network_(serverAddressOf(options_.serverUrl), options_.networkInterval, options_.networkTimeout),
      notice_(options_.dataDir) {
  // Names the host knows but does nothing for stay in the table, so that call() does not warn
  // about them.
  auto ignore = [](const std::string&) {};
  methods_ = {
      {method::kInitPlatformSdk,
       [this](const std::string&) {
         nlohmann::ordered_json platform = {
             {field::kGame, options_.platformGame},
             {field::kChannel, options_.platformChannel},
             {field::kOs, options_.platformOs}};
         reply(callback::kPlatform, platform.dump());
       }},
      {method::kIsEnabledNotice,
       [this](const std::string&) { reply(callback::kNotice, notice_.enabled() ? "1" : "0"); }},
      {method::kInitVersion, [this](const std::string&) { reply(callback::kVersion, PELLARO_VERSION); }},
      {method::kAskLanguage, [this](const std::string&) { reply(callback::kLanguage, deviceLanguage()); }},
      {method::kLogin,
       [this](const std::string&) {
         // Loaded once and then reused, so a second login in the same run gives the same ids even
         // if the file could not be written.
         if (!account_) account_ = GuestAccount::loadOrCreate(options_.dataDir);
         reply(callback::kLogin, account_->loginAnswer());
       }},
      {method::kShare,
       [this](const std::string& inviteCode) {
         if (inviteCode.empty())
           spdlog::warn("host: nothing to share (no invite code)");
         else if (services_ && services_->setClipboard(inviteCode))
           screens_.showToast("Invite code " + inviteCode + " copied");
       }},
      {method::kGamePush, [this](const std::string& payload) { download(payload); }},
      {method::kStorePage,
       [this](const std::string&) { openConfigured(options_.storeUrl, "store page (store_url)"); }},
      {method::kSendEmail,
       [this](const std::string&) { openConfigured(options_.feedbackUrl, "feedback address (feedback_url)"); }},
      {method::kOpenNotice,
       [this](const std::string&) {
         screens_.showNoticeSettings(notice_.enabled(), [this](bool enabled) { notice_.set(enabled); });
       }},
      {method::kShowVideoAd, [this](const std::string&) { showVideo(); }},
      {method::kShowInterstitialAd, [this](const std::string&) { screens_.showInterstitial(); }},
      {method::kShowWindowAd, [this](const std::string&) { screens_.showWindowAd(); }},
      {method::kShowBanner, [this](const std::string&) { screens_.setBanner(true); }},
      {method::kHideBanner, [this](const std::string&) { screens_.setBanner(false); }},
      {method::kAnalytics, ignore},
      {method::kUploadForNewplay, ignore},
  };
}

void DesktopHost::call(const std::string& method, const std::string& argument) {
  // Logged before the lookup, so a call with an unknown name is on record too.
  log_.call(method, argument);
  auto it = methods_.find(method);
  if (it == methods_.end()) {
    spdlog::warn("host: no method '{}'", method);
    return;
  }
  it->second(argument);
}

// The handlers answer through here rather than by answer() directly, so the log has the line
// before the game can react with further calls.
void DesktopHost::reply(const std::string& callback, const std::string& payload) {
  log_.answer(callback, payload);
  answer(callback, payload);
}

void DesktopHost::showVideo() {
  switch (options_.video) {
    case VideoAnswer::Success: return videoWatched();
    case VideoAnswer::Fail: reply(callback::kVideoFail, "0"); return;
    case VideoAnswer::Random:
      if (videoDraws_.chance(0.5)) return videoWatched();
      reply(callback::kVideoFail, "0");
      return;
    case VideoAnswer::Ask:
      // Only this case answers later: the callback runs when the screen ends, with false if the
      // player closed it early.
      screens_.showVideo(options_.videoSeconds, [this](bool watched) {
        if (watched) return videoWatched();
        reply(callback::kVideoFail, "0");
      });
      return;
  }
}

void DesktopHost::videoWatched() {
  // The receipt a real ad network would send its server; without a key the answer is the old "0".
  if (options_.hostKey.empty()) return reply(callback::kVideo, "0");
  using namespace std::chrono;
  const int64_t nowMs = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  reply(callback::kVideo, VideoReceipt::issue(options_.platformGame, options_.hostKey, nowMs));
}

// `what` only words the warnings. An empty or refused address returns early, which keeps the rule
// in DesktopServices that openUrl gets checked addresses.
void DesktopHost::openConfigured(const std::string& url, const char* what) {
  if (url.empty()) {
    spdlog::warn("host: no {} is configured", what);
    return;
  }
  if (!isOpenableUrl(url)) {
    spdlog::warn("host: the {} is not an http, https or mailto address; not opened", what);
    return;
  }
  if (services_ && services_->openUrl(url))
    screens_.showToast(url.rfind("mailto:", 0) == 0 ? "Opened in your mail program" : "Opened in your browser");
}

void DesktopHost::download(const std::string& payload) {
  auto json = nlohmann::json::parse(payload, nullptr, false);
  auto url = json.is_object() ? json.find(field::kUrl) : json.end();
  // Text that does not parse gives a discarded value, which is not an object, so bad JSON, a
  // missing link and a link of another type all end in the same warning without an exception.
  if (!json.is_object() || url == json.end() || !url->is_string()) {
    spdlog::warn("host: a download without a link; nothing opened");
    return;
  }
  const std::string link = url->get<std::string>();
  if (!isWebUrl(link)) {
    spdlog::warn("host: a download link that is not http or https; not opened");
    return;
  }
  // The desktop's browser fetches it; the host never runs what it downloads.
  if (services_ && services_->openUrl(link)) screens_.showToast("The download opens in your browser");
}
