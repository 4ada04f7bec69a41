#pragma once
#include <optional>
#include <vector>

#include "core/CallBack.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"

namespace engine {
class Text;
class Image;
}  // namespace engine
class LuckyWheelWindow;

// A progress box beside the wheel: claimable once the spins ever made reach ProcessNum, it
// pays RewardNum dollars once.
class WheelProgressBox : public engine::Component {
 public:
  struct Parts {
    engine::Text* lbRewardNum = nullptr;
    engine::Text* lbProcessNum = nullptr;
    engine::GameObject* BGLight = nullptr;
    engine::GameObject* BGRedPoint = nullptr;
    engine::GameObject* ImgPass = nullptr;
    LuckyWheelWindow* window = nullptr;  // refreshed after a claim
  };
  Parts parts;
  int id = 0;
  int ProcessNum = 0;
  float RewardNum = 0.f;
  bool isCanComplete = false;

  void changeData();
  void passProgressBox();  // the box's click
};

// The lucky wheel: a spin costs a ticket or, without one, a rewarded video within the daily
// allowance; the prize is drawn by weight from the wheel table, the wheel slows onto its sector
// and pays it. Every spin counts toward the progress boxes.
class LuckyWheelWindow : public engine::Component, public engine::Referable {
 public:
  enum class State { None = 0, Start = 1, Prepared = 2, End = 3 };

  struct Parts {
    engine::Transform* wheel = nullptr;  // the rotating wheel
    engine::Text* lbTickets = nullptr;
    engine::GameObject* doubleTips = nullptr;
    engine::Image* barProgress = nullptr;
    std::vector<WheelProgressBox*> progressBoxes;  // in order of their thresholds
    std::vector<float> fillAmountNums;            // the bar's fill at each box
    CallBack<int> showReward;                     // the reward popup by its index
  };
  Parts parts;
  int velocity = 3000;  // degrees per second at full speed
  static constexpr float AcceleateTime = 1.f;
  static constexpr float MinimumTime = 3.f;
  static constexpr float WaitTime = 2.f;  // before the prize is drawn

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void update() override;

  void startTurn();  // the spin button
  void AddTickets();    // the button that earns a ticket
  void closeWindow();
  void OnStartClick();
  void OnStopClick();
  void OnRandomClick();
  void SetOnFinishCallback(CallBack<> callback);
  void changeWheel();

  State CurState() const { return state_; }
  float EndAngle() const { return endAngle_; }
  void setEndAngle(float v);
  float GetCurClockwiseAngle() const;
  // The entry the running spin stops on, once drawn.
  std::optional<std::size_t> drawnIndex() const { return drawn_; }

 private:
  void startSpin();
  // The spin's end: counted, then its prize; `announce` shows the prize's window.
  void finishSpin(bool announce);
  void endToReward(bool announce);
  State state_ = State::None;
  float endAngle_ = 0.f;
  float easedAngle_ = 0.f;
  float elapsed_ = 0.f;
  std::optional<std::size_t> drawn_;
  CallBack<> onFinish_;
};
