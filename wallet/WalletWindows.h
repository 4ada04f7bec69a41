#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/WeakRef.h"

class WalletVideoTipsWindow;
namespace engine {
class Text;
}
class WalletWindowBase;

// The wallet's windows in a scene: the cash-out window of the variant in use and the windows it
// opens. While it exists it is the wallet, hide-wallet and login openers of FeatureWindows and
// the bridge's login window, and it sends again a cash-out left waiting by an earlier run.
class WalletWindows : public engine::Component, public engine::Referable {
 public:
  struct Shared {
    WalletWindows* current = nullptr;  // the level scene's, while it exists
  };
  static Shared& of(engine::Engine& engine);

  engine::GameObject* windows = nullptr;  // the common parent with the dim; active while one shows
  engine::GameObject* wallet = nullptr;
  engine::GameObject* history = nullptr;
  engine::GameObject* explain = nullptr;
  engine::GameObject* videoTips = nullptr;
  engine::GameObject* login = nullptr;
  WalletVideoTipsWindow* videoTipsWindow = nullptr;

  void show(engine::GameObject* window);
  void hide(engine::GameObject* window);
  bool anyWindowShown() const;
  // The cash-out window's component.
  WalletWindowBase* walletWindow() const;
  // Shows the video-progress window with its counts.
  void showVideoTips(int finish, int need);

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void refresh();
};

// A floating tip.
void walletTip(engine::Engine& engine, const std::string& text);
// Shows or hides a part (a missing one is skipped), touching it only when that changes it.
void walletShow(engine::GameObject* part, bool shown);
// Sets a label's text; a missing label is skipped.
void walletText(engine::Text* label, std::string text);
