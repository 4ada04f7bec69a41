#pragma once
#include <map>
#include <memory>
#include <string>

#include "core/CallBack.h"
#include "engine/Component.h"

class Host;

namespace engine {
class Engine;
}

// The game's one way into the host application: every call goes through callAs, and the
// host's answers come back by name through receive, on the main thread between frames.
// One instance, created before the first scene and kept across scene changes.
class HostBridge : public engine::Component {
 public:
  struct Shared {
    HostBridge* current = nullptr;
  };
  static Shared& of(engine::Engine& engine);

  // Makes the bridge object "AsMgr" in the engine's persistent scene (once; later calls give the
  // existing one). `host` may be null: then nothing ever reaches a host.
  static HostBridge& create(engine::Engine& engine, std::shared_ptr<Host> host);

  explicit HostBridge(std::shared_ptr<Host> host) : _ajc(std::move(host)) {}

  std::shared_ptr<Host> _ajc;  // the host
  CallBack<> _videoCB;         // success action of the video in flight
  CallBack<> _videoCB_Fail;    // failure action of the video in flight
  float waitTime_ad = 0;       // seconds before another video may be requested

  // The screens the bridge shows things on. Their owners fill these while they exist (the menu
  // manager the tips and the login window, the top user bar its redraw); an empty one is skipped.
  struct Screens {
    CallBack<const std::string&> ShowCommonNews;
    CallBack<> showAuthorizationWindow;
    CallBack<> SetUserInfo;
  };
  Screens screens;

  // Invokes the host's method with one text argument; nothing in check or white-package builds.
  void callAs(const std::string& method, const std::string& argument);

  // Calls into the host.
  void initPlatformSDK();
  void isEnabledNotice();
  void initVersion();
  void OnWX_login();
  void shareToWx();
  void gamePush(const std::string& payload);
  void startSearchPNAMEIntent();
  void sendEmail();
  void statisticalYMEvents(const std::string& evenid, const std::string& value);
  void showInterstitialAd();
  void showInterstitialAdWaitTime(float time);
  void showWindowAD();
  void showBannerAd();
  void hideBannerAd();
  void showVideoAd(CallBack<> cb, CallBack<> fcb = {});
  void openNotice();
  void UploadforNewplay();
  void askLanguage();

  // Answers from the host.
  void PlatformSDK_CallBack(const std::string& payload);
  void LoginCallBack(const std::string& result);
  void videoCallBack(const std::string& payload);
  void videoFailCallBack(const std::string& payload);
  void isEnabledNoticeCallBack(const std::string& payload);
  void initVersionCallBack(const std::string& payload);
  void SystemLanguage(const std::string& payload);

  // Whether the last rewarded video asked for did not pay (no network or the host's failure)
  // within the last `seconds` of game time: a player then stops asking for a while.
  bool videoFailedWithin(double seconds) const;
  // The same for the engine's bridge over the last two minutes: how the autoplay player knows
  // that a reward behind a video is out of reach for now.
  static bool videoFailedLately(engine::Engine& engine);

  // An answer by its callback name; unknown names are logged and ignored.
  void receive(const std::string& callback, const std::string& payload);

  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  std::string news(int n) const;
  void tip(const std::string& text);
  void loginFailed(int newsText);
  void connectHost();
  void videoUnpaid();
  double videoUnpaidAt_ = -1;  // game time of the last video that did not pay; -1 after one paid
  bool quietLogin_ = false;    // the login in flight was asked for by the bridge itself
  bool sessionChecked_ = false;
};
