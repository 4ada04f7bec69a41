/*
 * Passes the login request to the host when a bridge exists, then hides the window without waiting
 * for the outcome.
 */
#include "wallet/AuthorizationWindow.h"

#include "bridge/HostBridge.h"
#include "engine/Engine.h"
#include "wallet/WalletWindows.h"

void AuthorizationWindow::onAuthorization() {
  if (HostBridge* bridge = HostBridge::of(engine()).current) bridge->OnWX_login();
  Close();
}

void AuthorizationWindow::Close() {
  if (parts.windows) parts.windows->hide(&gameObject());
}
