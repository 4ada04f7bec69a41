#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/HostBridge.h"
#include "core/GameSettings.h"
#include "core/Texts.h"
#include "economy/Player.h"
#include "engine/Prefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiReach.h"
#include "flow/GameStateMachine.h"
#include "flow/MenuManager.h"
#include "flow/PlayerProgress.h"
#include "host/ScriptedHost.h"
#include "scenes/RecordStores.h"
#include "tests/support/FieldLaunch.h"
#include "work/WorkTables.h"

// The level scene with its popups, on a level file of the test's own: the stores loaded, the
// bridge on a scripted host that answers every rewarded video as watched, and taps on popup
// buttons given as pointer input at their centres, as a player's finger would.
class PopupLaunch {
 public:
  struct Options {
    std::string level;
    int openLevel = 1;
    int shownLevel = 0;  // the stored frontier; 0: the open level
    bool whiteBag = false;  // the cash layer switched off
    // The guidance counter of the stored user record: past the first start (its newcomer packet
    // collected) unless a test is about that start.
    int newPlayerGuide = kPastFirstStart;
  };
  static constexpr int kPastFirstStart = 9;

  explicit PopupLaunch(const Options& o)
      : scene(o.level, 1, [this, o](engine::Engine& e) {
          WorkTables::of(e).loading_jsonData(e.resources());
          Texts::of(e).loading_jsonData(e.resources());
          e.prefs().setInt("VELKO_OpenLevel", o.openLevel);
          e.prefs().setInt("VELKO_ShowLevel", o.shownLevel > 0 ? o.shownLevel : o.openLevel);
          loadRecordStores(e);
          for (int i = 0; i < o.newPlayerGuide; ++i) Player::of(e).addNewPlayerGuide();
          GameSettings::of(e).isKtgame_WhiteBag = o.whiteBag;
          host = std::make_shared<ScriptedHost>(e);
          HostBridge::create(e, host);
          host->answerWith("showVideoAd", "videoCallBack", "0");
          GameStateMachine::of(e).OnEnterGame.subscribe([this] { ++levelStarts; });
        }, true) {}

  engine::Engine& eng() { return scene.eng(); }
  MenuManager& menus() { return *MenuManager::of(eng()).current; }
  PlayerProgress::Shared& progress() { return PlayerProgress::of(eng()); }
  GameState state() { return scene.state(); }
  static bool open(const engine::GameObject* popup) { return popup && popup->activeInHierarchy(); }
  // The object at `path` on any engine: shown, and its label's text.
  static bool shownAt(engine::Engine& e, const std::string& path) { return open(e.find(path)); }
  // The floating tips shown now on any engine, joined with "|".
  static std::string tipsShown(engine::Engine& e) {
    std::string shown;
    const MenuManager* menus = MenuManager::of(e).current;
    const engine::GameObject* window = menus ? menus->TipsWindow : nullptr;
    if (window && window->activeInHierarchy())
      for (const engine::Transform* tip : window->transform().children())
        if (const engine::Transform* news = tip->find("lbNews"); news && news->gameObject().activeInHierarchy())
          shown += news->gameObject().getComponent<engine::Text>()->text + "|";
    return shown;
  }
  static std::string textAt(engine::Engine& e, const std::string& path) {
    const engine::GameObject* o = e.find(path);
    const engine::Text* t = o ? o->getComponent<engine::Text>() : nullptr;
    return t ? t->text : "<no text at " + path + ">";
  }

  // A tap at the centre of the object at `path`; false (and nothing pressed) when a tap there
  // would not reach it. Two frames: the press and the release.
  bool tap(const std::string& path) { return tapAt(eng(), path, 2); }
  // The same on any engine, with `frames` frames after the press.
  static bool tapAt(engine::Engine& e, const std::string& path, int frames) {
    const engine::GameObject* target = e.find(path);
    if (!target) return false;
    const engine::UiReach reach = engine::uiReach(e, *target);
    if (!reach.reached()) {
      std::fprintf(stderr, "no tap on %s: %s\n", path.c_str(), reach.describe().c_str());  // says why in a failing test
      return false;
    }
    e.input().push({engine::PointerEvent::Type::Press, reach.point});
    e.input().push({engine::PointerEvent::Type::Release, reach.point});
    e.runFrames(frames);
    return true;
  }
  void frames(int n) { eng().runFrames(n); }
  bool until(const std::function<bool()>& done, int maxFrames = 60 * 30) { return scene.stepUntil(done, maxFrames); }

  // Until a shot may be released. Past the first start, the first level's tip banner ends in
  // the how-to-play popup, which the player answers first.
  bool untilReady() { return untilPlayable(scene); }
  static bool untilPlayable(FieldLaunch& scene) {
    engine::Engine& e = scene.eng();
    const auto tipShown = [&e] {
      const GameStateMachine* events = GameStateMachine::of(e).current;
      return events && open(events->parts.PreTutorial);
    };
    if (!scene.untilReady() || !scene.stepUntil([&] { return !tipShown(); })) return false;
    const MenuManager* menus = MenuManager::of(e).current;
    if (menus && open(menus->MenuTutorial) && !tapAt(e, "Canvas/Tutorial/Panel/Play", 2)) return false;
    return scene.untilReady();
  }

  // Plays one shot of the ready bubble, made BLUE, into an empty cell of the top row.
  void shootBlueInto(int col) {
    ASSERT_TRUE(untilReady());
    scene.setReadyColour(ItemColor::BLUE);
    scene.shoot(scene.at(0, col));
  }

  // The analytics values sent under one event id.
  std::vector<std::string> events(const std::string& id) const {
    std::vector<std::string> out;
    for (const std::string& arg : host->argumentsOf("statisticalYMEvents")) {
      const auto j = nlohmann::json::parse(arg);
      if (j.value("evenid", "") == id) out.push_back(j.value("value", ""));
    }
    return out;
  }

  std::shared_ptr<ScriptedHost> host;
  int levelStarts = 0;
  FieldLaunch scene;
};

// Level files: a cub next to a blue bubble, freed (and the level won) by one blue shot into
// column 2; and a cub behind green bubbles, which a blue shot cannot free.
inline std::string oneShotWin() {
  return "MODE 2\nSIZE 11/70\nLIMIT 0/5\nSTARS 10/20/30\n9 1 0 0 0 0 0 0 0 0 0\n";
}
inline std::string blueCannotWin() {
  return "MODE 2\nSIZE 11/70\nLIMIT 0/5\nSTARS 10/20/30\n9 2 2 0 0 0 0 0 0 0 0\n";
}
