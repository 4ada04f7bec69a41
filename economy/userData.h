#pragma once
#include <string>
#include <vector>

// The logged-in account.
struct UserInfo {
  std::string openid;
  std::string inviteCode;
  std::string headImgUrl;
  std::string nickName = "游客";
};

// Seven-day and continuous sign-in state.
struct signinData {
  int signinDay = 1;
  int isPass = 0;
  int continueSigninDay = 0;
  int isContinuePass = 0;
};

// A newcomer mission whose reward was taken.
struct missonPassData {
  int day = 0;
  int order = 0;
  bool operator==(const missonPassData&) const = default;
};

// Lucky wheel state.
struct turnTableData {
  int isDouble = 0;
  int processNum = 0;
  int QuanNum = 2;     // tickets
  int AdProcess = 10;  // videos still allowed today
  std::vector<int> OtherBoxs;  // claimed progress boxes
};

// The user record.
struct userData {
  UserInfo myUserInfo;
  int newPlayerGuide = 0;
  int isPassTixianMisson_1 = 0;
  int isPassTixianMisson_2 = 0;
  std::string NowData;
  int missonDay = 0;
  float cash = 0.f;
  int missonSpeed = 0;
  int everyDay_VideoAD = 0;
  int PopoRedPack = 0;
  std::vector<int> BoostNum = {0, 0, 0};
  turnTableData myTurnTableData;
  signinData mysigninData;
  std::vector<missonPassData> myPassData;
};
