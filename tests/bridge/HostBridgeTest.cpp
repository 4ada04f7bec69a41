#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "core/Analytics.h"
#include "core/Texts.h"
#include "engine/Prefs.h"

#include "tests/bridge/BridgeLaunch.h"

using Call = ScriptedHost::Call;

namespace {

class HostBridgeTest : public BridgeLaunch {
 protected:
  void SetUp() override {
    BridgeLaunch::SetUp();
    host->clearCalls();
  }
  // One rewarded request whose actions count into `paid` and `failed`.
  void requestVideo(bool withFailure = true) {
    bridge->showVideoAd([this] { ++paid; }, withFailure ? CallBack<>([this] { ++failed; }) : CallBack<>());
  }
  int paid = 0;
  int failed = 0;
};

TEST_F(HostBridgeTest, CreationAsksForPlatformNoticeAndVersionAndSurvivesSceneChanges) {
  restart();  // the calls made at creation, on a fresh bridge
  EXPECT_EQ(host->calls(), (std::vector<Call>{{"initPlatformSDK", ""}, {"isEnabledNotice", "0"}, {"initVersion", "0"}}));
  EXPECT_EQ(HostBridge::of(*engine).current, bridge);
  EXPECT_EQ(&HostBridge::create(*engine, host), bridge) << "one bridge only";

  engine->registerScene("game", [](engine::Scene& s) { s.createObject("Field"); });
  engine->loadScene("game");
  frames();
  engine->loadScene("game");
  frames();
  EXPECT_EQ(HostBridge::of(*engine).current, bridge);
  answer("initVersionCallBack", "2.4.1");
  EXPECT_EQ(common().verson, "2.4.1");
}

TEST_F(HostBridgeTest, EveryCallReachesItsHostMethodWithItsArgument) {
  AccountInfo user;
  user.inviteCode = "K7Q2MZ";
  data().saveUserInfo(user);
  const std::pair<std::function<void()>, Call> cases[] = {
      {[&] { bridge->initPlatformSDK(); }, {"initPlatformSDK", ""}},
      {[&] { bridge->isEnabledNotice(); }, {"isEnabledNotice", "0"}},
      {[&] { bridge->initVersion(); }, {"initVersion", "0"}},
      {[&] { bridge->OnWX_login(); }, {"wxLogin", ""}},
      {[&] { bridge->shareToWx(); }, {"shareToWx", "K7Q2MZ"}},
      {[&] { bridge->gamePush(R"({"title":"T","url":"https://x.org/t"})"); },
       {"gamePush", R"({"title":"T","url":"https://x.org/t"})"}},
      {[&] { bridge->startSearchPNAMEIntent(); }, {"startSearchPNAMEIntent", "0"}},
      {[&] { bridge->sendEmail(); }, {"sendEmail", "0"}},
      {[&] { bridge->statisticalYMEvents("level_start", "12"); },
       {"statisticalYMEvents", R"({"evenid":"level_start","value":"12"})"}},
      {[&] { bridge->showInterstitialAd(); }, {"showInterstitialAd", "demo"}},
      {[&] { bridge->showWindowAD(); }, {"showWindowAD", ""}},
      {[&] { bridge->showBannerAd(); }, {"showNativeAd", "demo"}},
      {[&] { bridge->hideBannerAd(); }, {"hideNativeAd", "demo"}},
      {[&] { bridge->openNotice(); }, {"openNotice", "0"}},
      {[&] { bridge->UploadforNewplay(); }, {"UploadforNewplay", "0"}},
      {[&] { bridge->askLanguage(); }, {"askLanguage", "0"}},
  };
  for (const auto& [operation, expected] : cases) {
    host->clearCalls();
    operation();
    EXPECT_EQ(host->calls(), std::vector<Call>{expected}) << expected.method;
  }
}

TEST_F(HostBridgeTest, AnalyticsAreUmDataJsonThroughTheSharedSink) {
  Analytics::of(*engine).send("fenxiang_yaoqing_click", "1");
  bridge->statisticalYMEvents("name \"quoted\"", "日本\n");
  auto args = host->argumentsOf("statisticalYMEvents");
  ASSERT_EQ(args.size(), 2u);
  EXPECT_EQ(args[0], R"({"evenid":"fenxiang_yaoqing_click","value":"1"})");
  auto j = nlohmann::ordered_json::parse(args[1]);
  EXPECT_EQ(j.begin().key(), "evenid");
  EXPECT_EQ(j["evenid"], "name \"quoted\"");
  EXPECT_EQ(j["value"], "日本\n");

  engine->destroy(bridge->gameObject());
  frames();  // the bridge goes at the end of the frame, and with it the sink
  host->clearCalls();
  Analytics::of(*engine).send("after_the_bridge", "1");  // no bridge: dropped, no crash
  EXPECT_EQ(host->count("statisticalYMEvents"), 0);
}

TEST_F(HostBridgeTest, DeviceAnswersSetTheSharedSettings) {
  answer("PlatformSDK_CallBack", R"({"game":"Pellaro","channel":"desktop","os":2})");
  EXPECT_EQ(common().myPlatformData.channel, "desktop");
  EXPECT_EQ(common().myPlatformData.os, 2);
  answer("PlatformSDK_CallBack", "");
  EXPECT_EQ(common().myPlatformData.channel, "desktop");

  answer("isEnabledNoticeCallBack", "1");
  EXPECT_TRUE(common().isOpenNotice);
  answer("isEnabledNoticeCallBack", "0");
  EXPECT_FALSE(common().isOpenNotice);
  answer("isEnabledNoticeCallBack", "yes");
  EXPECT_TRUE(common().isOpenNotice);

  answer("SystemLanguage", "en_US");
  EXPECT_EQ(common().language, "en_US");
  EXPECT_EQ(Texts::of(*engine).GetNewsText(0), Texts::of(*engine).SystemNewsDataList.at(0).en);
}

TEST_F(HostBridgeTest, AnEmptyPlatformAnswerKeepsTheDefaults) {
  answer("PlatformSDK_CallBack", "");
  EXPECT_EQ(common().myPlatformData.game, "Pellaro");
  EXPECT_EQ(common().myPlatformData.channel, "tt");
  EXPECT_EQ(common().myPlatformData.os, 0);
}

TEST_F(HostBridgeTest, MalformedAnswersChangeNothing) {
  answer("PlatformSDK_CallBack", R"({"game":"Pellaro","channel":"desktop","os":2})");
  AccountInfo stored;
  stored.openid = "0123456789abcdef0123456789abcdef";
  stored.nickName = "Ana";
  data().saveUserInfo(stored);
  const auto record = Player::userFormat().json(data().record());

  const std::pair<const char*, const char*> cases[] = {
      {"PlatformSDK_CallBack", "not json"},
      {"PlatformSDK_CallBack", "[1,2]"},
      {"PlatformSDK_CallBack", R"({"game":7,"channel":"x","os":1})"},
      {"PlatformSDK_CallBack", R"({"game":"x","channel":"x","os":"1"})"},
      {"PlatformSDK_CallBack", R"({"game":"x","channel":"x","os":1e30})"},
      {"PlatformSDK_CallBack", R"({"game":"x","channel":"x")"},
      {"LoginCallBack", "{"},
      {"LoginCallBack", R"({"code":0,"data":{"user_info":{"openid":5}}})"},
      {"LoginCallBack", R"({"code":0,"data":{"user_info":"me"}})"},
      {"LoginCallBack", R"({"code":0,"data":"x"})"},
      {"LoginCallBack", R"({"code":"0","data":{"user_info":{"openid":"a"}}})"},
      {"LoginCallBack", "\xff\xfe"},
      {"noSuchCallBack", "{}"},
      {"", ""},
  };
  for (auto [callback, payload] : cases) answer(callback, payload);
  EXPECT_EQ(common().myPlatformData.game, "Pellaro");
  EXPECT_EQ(common().myPlatformData.channel, "desktop");
  EXPECT_EQ(common().myPlatformData.os, 2);
  EXPECT_EQ(Player::userFormat().json(data().record()), record);
  EXPECT_EQ(engine->prefs().getString("ktGame_VELKO_UserData"), dumpRecord(record));
  EXPECT_EQ(paid + failed, 0);
}

TEST_F(HostBridgeTest, LoginAnswersOfEveryShape) {
  const std::string full =
      R"({"code":0,"msg":"ok","data":{"user_info":{"openid":"abc","invite_code":"K7Q2MZ","headurl":"https://img.example.org/a.png","nickname":"Ana"}}})";
  struct Case {
    std::string payload;
    std::vector<std::string> tips;
    int windows;
    bool stored;
  };
  const Case cases[] = {
      {"", {news(1)}, 1, false},
      {"not json", {news(2)}, 1, false},
      {R"({"code":1,"data":{"user_info":{"openid":"abc"}}})", {news(2)}, 1, false},
      {R"({"code":0.5})", {news(2)}, 1, false},
      {R"({"code":0,"data":{"user_info":{"nickname":7}}})", {news(2)}, 1, false},
      {R"({"code":0,"data":{}})", {}, 0, false},
      {R"({"code":0})", {}, 0, false},
      {R"({"code":0,"data":null})", {}, 0, false},
      {full, {news(0)}, 0, true},
  };
  for (const Case& c : cases) {
    data().saveUserInfo(AccountInfo{});
    tips.clear();
    authorizationWindows = 0;
    userBarRedraws = 0;
    answer("LoginCallBack", c.payload);
    EXPECT_EQ(tips, c.tips) << c.payload;
    EXPECT_EQ(authorizationWindows, c.windows) << c.payload;
    EXPECT_EQ(data().checkHaveLogin(), c.stored) << c.payload;
    EXPECT_EQ(userBarRedraws, c.stored ? 1 : 0) << c.payload;
  }
  const AccountInfo& user = data().myUserInfo();
  EXPECT_EQ(user.openid, "abc");
  EXPECT_EQ(user.inviteCode, "K7Q2MZ");
  EXPECT_EQ(user.headImgUrl, "https://img.example.org/a.png");
  EXPECT_EQ(user.nickName, "Ana");
  restart();
  EXPECT_EQ(data().myUserInfo().inviteCode, "K7Q2MZ") << "the account is stored";

  // Missing texts read as empty; a missing nickname keeps the guest name.
  answer("LoginCallBack", R"({"code":0,"data":{"user_info":{"openid":"xyz"}}})");
  EXPECT_EQ(data().myUserInfo().inviteCode, "");
  EXPECT_EQ(data().myUserInfo().nickName, AccountInfo{}.nickName);
}

TEST_F(HostBridgeTest, ARealVideoIsRequestedAndPaysOnItsAnswer) {
  common().video_Type = "tili";
  common().video_Type_cn = "增加体力";
  requestVideo();
  EXPECT_EQ(host->argumentsOf("showVideoAd"), std::vector<std::string>{"0"});
  EXPECT_EQ(events(), (std::vector<std::pair<std::string, std::string>>{{"video_all_click", "tili"},
                                                                        {"video_all_click_cn", "增加体力"}}));
  EXPECT_FLOAT_EQ(bridge->waitTime_ad, 1.f);
  EXPECT_EQ(paid, 0) << "the reward waits for the host";

  host->clearCalls();
  answer("videoCallBack", "");
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(videosToday(), 1);
  EXPECT_EQ(events(), (std::vector<std::pair<std::string, std::string>>{
                          {"video_all_success", "tili"}, {"video_all_success_cn", "增加体力"}, {"guanggao_time", "1"}}));
  answer("videoCallBack", "");
  EXPECT_EQ(paid, 1) << "an action runs once";
}

TEST_F(HostBridgeTest, ASecondRequestDuringTheCoolDownOnlyTellsTheWait) {
  requestVideo();
  frames(24);  // 0.4 s
  requestVideo();
  EXPECT_EQ(tips, std::vector<std::string>{news(3) + "1s"});
  EXPECT_EQ(host->count("showVideoAd"), 1);
  answer("videoCallBack", "");
  EXPECT_EQ(paid, 1) << "the first request's action is still the pending one";

  frames(36);  // the cool-down has run out
  EXPECT_FLOAT_EQ(bridge->waitTime_ad, 0.f);
  requestVideo();
  EXPECT_EQ(host->count("showVideoAd"), 2);
}

TEST_F(HostBridgeTest, WithoutNetworkNothingIsRequested) {
  host->reachable = false;
  requestVideo();
  EXPECT_EQ(tips, std::vector<std::string>{news(2)});
  EXPECT_TRUE(host->calls().empty()) << "no analytics, no host call";
  EXPECT_FLOAT_EQ(bridge->waitTime_ad, 0.f);
  host->reachable = true;
  answer("videoCallBack", "");
  answer("videoFailCallBack", "");
  EXPECT_EQ(paid + failed, 0) << "the actions were dropped";
}

TEST_F(HostBridgeTest, AWindowAdSlotPaysInTheSameCall) {
  useStrategy({0});
  requestVideo();
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(host->argumentsOf("showWindowAD"), std::vector<std::string>{""});
  EXPECT_EQ(host->count("showVideoAd"), 0);
  EXPECT_EQ(videosToday(), 1);
  EXPECT_TRUE(sent("video_all_success"));
  EXPECT_FALSE(sent("video_all_click"));
  EXPECT_FLOAT_EQ(bridge->waitTime_ad, 0.f);
  requestVideo();  // no cool-down for window ads, and no network needed
  EXPECT_EQ(paid, 2);
}

TEST_F(HostBridgeTest, AFailedVideoTellsAndRunsTheFailureAction) {
  requestVideo();
  answer("videoFailCallBack", "");
  EXPECT_EQ(tips, std::vector<std::string>{news(4)});
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(videosToday(), 0);

  frames(61);
  requestVideo(false);
  answer("videoFailCallBack", "");
  EXPECT_EQ(tips, (std::vector<std::string>{news(4), news(4)}));
  EXPECT_EQ(failed, 1) << "no failure action given: only the tip";
}

TEST_F(HostBridgeTest, LateAndUnmatchedAnswersPayNothing) {
  answer("videoCallBack", "");  // nothing pending
  EXPECT_EQ(videosToday(), 1);
  EXPECT_TRUE(sent("video_all_success"));

  requestVideo();
  answer("videoFailCallBack", "");
  answer("videoCallBack", "");  // a success after the failure
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(failed, 1);

  frames(61);
  requestVideo();
  answer("videoCallBack", "");
  answer("videoFailCallBack", "");  // a failure after the success
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(failed, 1);
}

TEST_F(HostBridgeTest, ActionsRunOnTheMainThreadBetweenFrames) {
  requestVideo();
  std::thread([this] { host->reply("videoCallBack", ""); }).join();
  EXPECT_EQ(paid, 0) << "not on the host's thread";
  frames();
  EXPECT_EQ(paid, 1);
}

TEST_F(HostBridgeTest, CheckBuildsPayAtOnceAndCallNoHost) {
  common().isKtgameCheck = true;
  requestVideo();
  EXPECT_EQ(paid, 1);
  EXPECT_TRUE(host->calls().empty());
  bridge->statisticalYMEvents("x", "1");
  bridge->showBannerAd();
  EXPECT_TRUE(host->calls().empty());
}

TEST_F(HostBridgeTest, WhitePackageBuildsCallNoHostAndWait) {
  common().isKtgame_WhiteBag = true;
  requestVideo();
  bridge->OnWX_login();
  EXPECT_TRUE(host->calls().empty());
  EXPECT_EQ(paid + failed, 0);
  EXPECT_TRUE(static_cast<bool>(bridge->_videoCB));
}

TEST_F(HostBridgeTest, TheDelayedInterstitialComesOnTheNextFrame) {
  bridge->showInterstitialAdWaitTime(common().interstitialOpenDelayTime);
  EXPECT_TRUE(host->calls().empty());
  frames();
  EXPECT_EQ(host->calls(), (std::vector<Call>{{"showInterstitialAd", "demo"}, {"hideNativeAd", "demo"}}));
  frames(5);
  EXPECT_EQ(host->calls().size(), 2u) << "once each";
}

TEST_F(HostBridgeTest, WithoutAHostNothingIsCalledAndNothingBreaks) {
  stop();
  engine::EngineConfig cfg;
  cfg.dataDir = dir.path();
  cfg.headless = true;
  engine = std::make_unique<engine::Engine>(cfg);
  loadRecordStores(*engine);
  bridge = &HostBridge::create(*engine, nullptr);
  bridge->screens.ShowCommonNews = [this](const std::string& t) { tips.push_back(t); };
  requestVideo();
  bridge->showBannerAd();
  frames();
  EXPECT_EQ(paid + failed, 0);
  EXPECT_EQ(tips.size(), 1u) << "no host: no network";
}

}  // namespace
