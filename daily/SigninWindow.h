#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/WeakRef.h"

namespace engine {
class Text;
class SkeletonAnimation;
}  // namespace engine

// One day of the seven-day calendar.
class SigninDay : public engine::Component {
 public:
  struct Parts {
    engine::GameObject* chooseMask = nullptr;  // the day that can be claimed now
    engine::GameObject* GetMask = nullptr;     // a claimed day
    engine::Text* lbDay = nullptr;
    engine::Text* lbReward = nullptr;
  };
  Parts parts;
  int day = 1;  // 1-based

  // Draws the cell for a reward of `reward` whole dollars against the stored sign-in state.
  void switchMask(int reward);
};

// The daily sign-in: the seven-day calendar, which pays a fixed amount per day, and the
// continuous count up to maxContinueDay, each unlocked by a rewarded video. Its state lives in
// the user record; the day rollover moves it on.
class SigninWindow : public engine::Component, public engine::Referable {
 public:
  struct Parts {
    std::vector<SigninDay*> signinItemList;  // in day order
    std::vector<int> signinRewardList;        // whole dollars per day, same order
    engine::Text* lbMaxDay = nullptr;
    engine::Text* lbContinueDay = nullptr;
    engine::Text* lbTitle = nullptr;
    engine::Text* lbMiniTitle1 = nullptr;
    engine::Text* lbMiniTitle2 = nullptr;
    engine::Text* lbBtnTips1 = nullptr;
    engine::Text* lbBtnTips2 = nullptr;
    engine::SkeletonAnimation* animation = nullptr;
  };
  Parts parts;
  static constexpr const char* AnimationName = "newAnimation";

  void onEnable() override;
  void update() override;

  void UpdateData();
  void getSigninReward();          // the seven-day button
  void getContinueSigninReward();  // the continuous button
  void addSigninReward();          // their video success actions
  void addContinueSigninReward();

 private:
  int shownContinueDay() const;
  bool animationStarted_ = false;
};
