#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "daily/DailyAutoplay.h"
#include "daily/TimedBonusAutoplay.h"
#include "engine/Math.h"
#include "field/ShotBot.h"
#include "flow/PacketAutoplay.h"
#include "flow/RewardAutoplay.h"
#include "share/ShareAutoplay.h"
#include "wallet/WalletAutoplay.h"
#include "work/WorkAutoplay.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// A patient player for the real game: it plays each level with the shot bot and answers each
// popup through its buttons, all by pointer input, as a player's fingers would.
//
// What it presses on a popup comes from resources/Autoplay/popups.json: for a popup's name, the
// buttons to try in order (paths under the popup), each after the last had its time to work;
// a popup not named there gets its first button (the one Return would press). A screen of the
// host (an advertisement) is closed; a rewarded video is left to play.
// The work screens have rules of their own (WorkAutoplay): between shots it visits the wallet
// when a job, free money or a task is due there. So have the daily windows (DailyAutoplay).
// So has the timed bonus (TimedBonusAutoplay), and the floating red-packet bubble (RewardAutoplay). Collected red-packet bubbles are opened from the top
// bar's counter (PacketAutoplay). A guidance mask is followed to its target, and the share canvas
// is visited as ShareAutoplay says.
// A tier that can be cashed out is cashed out through the wallet (WalletAutoplay).
//
// Anything it waits on for longer than 30 s of game time, a turn or a popup, is a stall.
class Autoplay {
 public:
  struct Host {
    // The host's full-screen screen: none, a rewarded video (left to end), or another (closed).
    enum class Screen { None, Video, Other };
    std::function<Screen()> shown;
    std::string closePath = "HostScreens/Cover/Close";
  };

  Autoplay(engine::Engine& engine, Host host);

  // Before each frame: the input of this frame. After it: what happened.
  void beforeFrame();
  void afterFrame();

  // The run so far as one JSON object.
  nlohmann::ordered_json summary() const;

  static constexpr double kStallSeconds = 30;

 private:
  struct Stall {
    std::string kind;  // "turn" or "popup"
    std::string name;  // the popup, or the game state of the turn
    int64_t frame = 0;
    double seconds = 0;
  };
  struct Waiting {
    std::string key;  // what is waited on: "popup:NAME" or "turn:STATE"
    double since = 0;
    bool reported = false;
  };

  void loadTable();
  void watchPopups();
  bool answerHost();
  bool answerPopup();
  bool coversWallet(const std::vector<engine::GameObject*>& shown) const;
  bool answerDaily(const engine::GameObject& window, double now);
  bool answerScreen(double now, const std::string& window, const std::function<const engine::GameObject*()>& next);
  bool answerBonus(double now);
  bool answerGuidance();
  bool answerWork(double now);
  bool answerWallet(double now);
  // pause: the least time between two presses (the retry time unless given).
  bool mayPress(const std::string& window, double now, std::optional<double> pause = std::nullopt);
  bool playTurn();
  bool prepare(const ShotBot::Choice& choice);
  // at: the moment on the clock the wait is measured by (game time unless given).
  void waitOn(const std::string& kind, const std::string& name, std::optional<double> at = std::nullopt);
  bool tap(const engine::GameObject& target);
  std::vector<std::string> buttonsFor(const std::string& popup) const;

  engine::Engine& engine_;
  Host host_;
  WorkAutoplay work_{engine_};
  PacketAutoplay packets_{engine_};
  DailyAutoplay daily_{engine_};
  TimedBonusAutoplay bonus_{engine_};
  RewardAutoplay reward_{engine_};
  ShareAutoplay social_{engine_};
  WalletAutoplay wallet_{engine_};
  std::map<std::string, std::vector<std::string>> table_;
  // The buttons of popups whose first asks for a video, while videos do not pay.
  std::map<std::string, std::vector<std::string>> withoutVideos_;
  double settleSeconds_ = 0.6;  // a popup is looked at this long before a press
  double retrySeconds_ = 3.5;   // a press that changed nothing is followed by the next button

  int64_t frames_ = 0;
  int held_ = 0;  // frames the finger stays down on an aim
  engine::Vec2 aim_{};
  // The popup answered now: since when it is on top, and which of its buttons is next.
  std::string topName_;
  const engine::GameObject* top_ = nullptr;
  double topSince_ = 0, lastPress_ = -1;
  std::size_t nextButton_ = 0;
  std::map<std::string, bool> open_;  // popups open after the last frame
  std::map<std::string, int> seen_;    // openings by popup name
  int started_ = 0, won_ = 0, lost_ = 0, shots_ = 0;
  int continued_ = 0;  // out of moves, played on with extra moves
  int preparedShot_ = -1;  // the shot a lamp or boost was last tapped for
  int lastState_ = -1;
  std::optional<Waiting> waiting_;
  std::vector<Stall> stalls_;
};
