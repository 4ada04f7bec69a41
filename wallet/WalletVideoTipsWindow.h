#pragma once
#include "engine/Component.h"

namespace engine {
class Text;
}
class WalletWindows;

// Tells how many rewarded videos a cash-out still needs, from the server's answer.
class WalletVideoTipsWindow : public engine::Component {
 public:
  struct Parts {
    WalletWindows* windows = nullptr;
    engine::Text* lbTips = nullptr;
  };
  Parts parts;

  void setCounts(int finish, int need);
  void Close();
};
