#pragma once
#include <string>
#include <vector>

// The logged-in account.
struct AccountInfo {
  std::string openid;
  std::string inviteCode;
  std::string headImgUrl;
  std::string nickName = "游客";
};

// Seven-day and continuous sign-in state.
struct SigninState {
  int signinDay = 1;
  int isPass = 0;
  int continueSigninDay = 0;
  int isContinuePass = 0;
};

// A newcomer mission whose reward was taken.
struct MissionClaim {
  int day = 0;
  int order = 0;
  bool operator==(const MissionClaim&) const = default;
};

// Lucky wheel state.
struct WheelState {
  int isDouble = 0;
  int processNum = 0;
  int tickets = 2;     // tickets
  int AdProcess = 10;  // videos still allowed today
  std::vector<int> claimedBoxes;  // claimed progress boxes
};

// The user record.
struct UserRecord {
  AccountInfo myUserInfo;
  int newPlayerGuide = 0;
  int isPassCashOutMission_1 = 0;
  int isPassCashOutMission_2 = 0;
  std::string today;
  int missionDay = 0;
  float cash = 0.f;
  int missionSpeed = 0;
  int everyDay_VideoAD = 0;
  int FloatingRedPack = 0;
  std::vector<int> BoostNum = {0, 0, 0};
  WheelState myWheelData;
  SigninState mysigninData;
  std::vector<MissionClaim> myPassData;
};
