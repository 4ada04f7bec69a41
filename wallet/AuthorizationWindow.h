#pragma once
#include "engine/Component.h"

class WalletWindows;

// The login prompt a cash-out needs: its button asks the host to log in with the messaging
// account; the host's answer fills the account and redraws the top bar (the bridge does both).
class AuthorizationWindow : public engine::Component {
 public:
  struct Parts {
    WalletWindows* windows = nullptr;
  };
  Parts parts;

  void onAuthorization();
  void Close();
};
