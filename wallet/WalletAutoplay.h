#pragma once
#include <string>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// What the autoplay player does with the wallet. When a tier can be cashed out (its checks
// pass, it is not paid, nothing is in flight) and the wallet was not just visited, the work
// main window's cash-out button is due. On the wallet it selects that tier and cashes it out
// (typing an address into the e-mail window of the e-mail variant), logs in when asked, waits
// for the answer, and closes each window again.
class WalletAutoplay {
 public:
  explicit WalletAutoplay(engine::Engine& engine) : engine_(engine) {}

  // Whether a wallet window shows (it covers the work windows).
  bool shown() const;
  // The wallet window on top, as a name to wait on ("WalletWindows/WalletWindowMenu2").
  std::string shownWindow() const;
  // The button to press now; null while an answer is awaited.
  const engine::GameObject* nextButton();
  // Text to type now into the focused field; empty for none.
  std::string textToType() const;
  // Whether a cash-out is due and the wallet was not visited in the last 20 s.
  bool due();
  // Between shots: the level's wallet button when a cash-out is due (at most every 20 s).
  const engine::GameObject* levelButtonIfDue();
  // On the work main window: its cash-out button when a cash-out is due.
  const engine::GameObject* workButtonIfDue();

  static constexpr double kRevisitSeconds = 20;
  static constexpr const char* kEmail = "autoplay@example.com";

 private:
  engine::Engine& engine_;
  double lastOpen_ = -1e9;
  double lastAsk_ = -1e9;
  int cashedOutTier_ = -1;  // the tier pressed last, so its card is not pressed again and again
};
