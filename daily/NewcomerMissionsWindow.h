#pragma once
#include <functional>
#include <vector>

#include "core/CallBack.h"
#include "daily/DailyTables.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"

namespace engine {
class Text;
class Image;
class RectTransform;
}  // namespace engine
class NewcomerMissionsWindow;

// One day tab of the newcomer missions.
class MissionDayTab : public engine::Component {
 public:
  int dayID = 1;
  engine::GameObject* chooseImg = nullptr;  // the selection mark

  void init(int day, CallBack<int> callback);
  void setButtton(int selected);
  void doCB();  // the tab's click

 private:
  CallBack<int> callback_;
};

// One mission row: what it counts, how far it is, and the button that fits its state.
class MissionRow : public engine::Component, public engine::Referable {
 public:
  struct Parts {
    engine::Image* icon = nullptr;
    engine::Text* lbTips = nullptr;
    engine::Text* lbprogress = nullptr;
    engine::Image* sbrPro = nullptr;
    engine::Text* lbSbr = nullptr;
    engine::GameObject* btnVideo = nullptr;
    engine::GameObject* btnFinish = nullptr;
    engine::GameObject* btnPass = nullptr;
    engine::GameObject* btnShare = nullptr;
    engine::GameObject* btnGetMission = nullptr;  // claim
    engine::GameObject* btnStop = nullptr;       // already claimed
    NewcomerMissionsWindow* gift = nullptr;               // the window the row sits in
  };
  Parts parts;
  Mission itemData;

  void InitMissionItem(int day, const Mission& data);
  void toVideo();
  void toPass();
  void toShare();
  void toFisish();
  void toReceive();
  void isComplete();

  // The activity count of a mission, from the day counters and the map's levels.
  static int missionCount(engine::Engine& engine, const Mission& data);

 private:
  bool expired() const;
  int day_ = 0;
};

// The newcomer gift window: the missions of the first seven mission days, one tab a day, with
// the cash-out progress their claims earn.
class NewcomerMissionsWindow : public engine::Component, public engine::Referable {
 public:
  struct Parts {
    engine::Text* lbProgress = nullptr;
    engine::Image* missionProgress = nullptr;
    engine::RectTransform* dayLine = nullptr;
    std::vector<MissionDayTab*> btnDayList;
    int tabsInView = 0;  // tabs the strip shows at once (0: all); the rest are hidden
    engine::GameObject* MissionView_Contect = nullptr;
    engine::GameObject* btnClose = nullptr;
    // A new row under the list, from the row layout.
    std::function<MissionRow*(engine::GameObject& list, std::size_t index)> newRow;
  };
  Parts parts;
  int day = 0;  // the selected mission day, 0-based

  void start() override;
  void onEnable() override;
  void update() override;

  void switchDayMissionData(int dayID);
  void switchDayMissionData_LR(bool isLeft);
  void GotoCashOut();
  void switchDay_mission();
  void SetMissionProgress();
  void resetDayLinePos(int dayID);
  void close();

  const std::vector<MissionRow*>& rows() const { return rows_; }
  // The fill of the cash-out bar for s progress points.
  static float progressFill(int s, int pass1, int pass2);

 private:
  void select(int dayID);
  std::vector<MissionRow*> rows_;
  bool started_ = false;
};
