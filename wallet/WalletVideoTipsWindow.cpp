/*
 * Writes the video counts into the window's tip and hides the window on request.
 */
#include "wallet/WalletVideoTipsWindow.h"

#include <string>

#include "core/Texts.h"
#include "engine/ui/Text.h"
#include "wallet/WalletWindows.h"

void WalletVideoTipsWindow::setCounts(int finish, int need) {
  // The sentence names the needed count first, so the arguments go in reverse.
  if (parts.lbTips)
    parts.lbTips->text = Texts::of(engine()).format("需累积观看视频广告<color=#316E70>{}次</color>，当前次数<color=#316E70>{}次</color>.",
                                                    need, finish);
}

void WalletVideoTipsWindow::Close() {
  if (parts.windows) parts.windows->hide(&gameObject());
}
