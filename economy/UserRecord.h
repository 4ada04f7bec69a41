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
  int signedToday = 0;
  int streakDay = 0;          // days of the continuous sign-in reached
  int streakSignedToday = 0;
};

// A newcomer mission whose reward was taken.
struct MissionClaim {
  int day = 0;
  int order = 0;
  bool operator==(const MissionClaim&) const = default;
};

// Lucky wheel state.
struct WheelState {
  int doubled = 0;
  int spins = 0;  // towards the progress boxes
  int tickets = 2;
  int videosLeft = 10;            // videos still allowed today
  std::vector<int> claimedBoxes;  // claimed progress boxes
};

// The user record.
struct UserRecord {
  AccountInfo account;
  int newPlayerGuide = 0;
  int cashOutMission1Passed = 0;
  int cashOutMission2Passed = 0;
  std::string today;
  int missionDay = 0;
  float cash = 0.f;
  int missionProgress = 0;
  int videosToday = 0;
  int floatingRedPacks = 0;
  std::vector<int> boosts = {0, 0, 0};  // by BoostType index
  WheelState wheel;
  SigninState signin;
  std::vector<MissionClaim> claimedMissions;
};
