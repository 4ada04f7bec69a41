/*
 * Chooses the text language, copies configuration into the static fields and puts those fields
 * back to their defaults. They are shared by the whole process, so a reset reaches every user of
 * them.
 */
#include "core/ktGameCommonData.h"


// The search is case-sensitive: "pt-BR" gives "pt", while "PT" or an empty language gives "en".
std::string ktGameCommonData::SystemLanguage() {
  return language.find("pt") != std::string::npos ? "pt" : "en";
}

void ktGameCommonData::applySettings(const Settings& settings) {
  screct = settings.push_secret;
  signingKey = settings.signing_key;
  NET_URL = settings.net_url;
  pushUrl = settings.push_url;
  connectTimeout_s = settings.connect_timeout_s;
}

// These values repeat the initialisers in the header, so a changed default must be changed in both
// places.
void ktGameCommonData::reset() {
  verson = "3.0";
  gameId = "velko";
  myPlatformData = PlatformData{};
  applySettings(Settings{});
  isSp = false;
  isKtgameCheck = false;
  isKtgame_WhiteBag = false;
  language = "pt";
  isOpenNotice = false;
  open_Signin = true;
  open_Qiandao = false;
  maxRedPack = 1;
  maxArraycounter = 1;
  outBall = 0;
  outBallMax = 0;
  outRatio = 0.7f;
  showRatio = 0.001f;
  interstitialOpenDelayTime = 0.0001f;
  video_Type.clear();
  video_Type_cn.clear();
  popoCash = 0.f;
  gameType.clear();
  isLevelComplete = false;
  interactiveWalletData = walletData{};
  myOpenRedPackWindowData.clear();
  MaxLift = 5;
  addLiftTime_Min = 60;
  useLift = 0;
  missonProgress_Pass1 = 35;
  missonProgress_Pass2 = 100;
  maxContinueDay = 10;
  BaiscSetting_dataUrl = "ktGame_VELKO_BaiscSettingData";
}
