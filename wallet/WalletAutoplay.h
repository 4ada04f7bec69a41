#pragma once
#include <string>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// What the autoplay player does with the wallet. When a tier can be cashed out (its checks
// pass, it is not paid, nothing is in flight) or the wallet's check-in is open today, and the
// wallet was not just visited, the work main window's cash-out button is due. On the wallet it
// checks in on a check-in card, selects each tier it can have in turn and cashes it out
// (typing an address into the e-mail window of the e-mail variant), logs in when asked, waits
// for the answers, and closes each window again. A visit that changed nothing (no server
// answered, the check-in's video failed) doubles the wait before the next, up to about ten
// minutes, so the wallet takes no time from the other windows and the level.
class WalletAutoplay {
 public:
  explicit WalletAutoplay(engine::Engine& engine) : engine_(engine) {}

  // Whether a wallet window shows (it covers the work windows).
  bool shown() const;
  // The wallet window on top, as a name to wait on ("WalletWindows/WalletWindowMenu2").
  std::string shownWindow() const;
  // Whether the wallet waits for the server's answer to a cash-out.
  bool awaitingAnswer() const;
  // The wallet's own close button, to tell whether something was opened over the wallet.
  const engine::GameObject* closeButton() const;
  // The button to press now; null while an answer is awaited.
  const engine::GameObject* nextButton();
  // Text to type now into the focused field; empty for none.
  std::string textToType() const;
  // Whether a cash-out or check-in is due and the wallet was not visited lately.
  bool due();
  // Between shots: the level's wallet button when a visit is due (at most once a wait).
  const engine::GameObject* levelButtonIfDue();
  // On the work main window: its cash-out button when a cash-out is due.
  const engine::GameObject* workButtonIfDue();

  static constexpr double kRevisitSeconds = 20;
  static constexpr double kLongestWait = 640;
  static constexpr const char* kEmail = "autoplay@example.com";

 private:
  // The check-in card's button to press, when the check-in is open today.
  const engine::GameObject* checkInButton() const;
  bool checkInDue() const;
  // What a visit may change: the paid tiers, the check-in, the order in flight.
  std::string walletState() const;
  void visited(double now);

  engine::Engine& engine_;
  double lastOpen_ = -1e9;
  double lastAsk_ = -1e9;
  double wait_ = kRevisitSeconds;
  bool shownBefore_ = false;
  std::string stateAtVisit_;
  bool checkedInThisVisit_ = false;
  int cashedOutTier_ = -1;  // the tier pressed last, so its card is not pressed again and again
};
