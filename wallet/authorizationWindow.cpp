/*
 * Asks the bridge for a login, when there is a bridge, and closes the window either way.
 */
#include "wallet/authorizationWindow.h"

#include "bridge/AsMgr.h"
#include "engine/Engine.h"
#include "wallet/WalletWindows.h"

void authorizationWindow::onAuthorization() {
  if (AsMgr* bridge = AsMgr::of(engine()).ins) bridge->OnWX_login();
  Close();
}

void authorizationWindow::Close() {
  if (parts.windows) parts.windows->hide(&gameObject());
}
