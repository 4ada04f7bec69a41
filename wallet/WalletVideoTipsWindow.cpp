#include "wallet/WalletVideoTipsWindow.h"

#include <string>

#include "engine/ui/Text.h"
#include "wallet/WalletWindows.h"

void WalletVideoTipsWindow::setCounts(int finish, int need) {
  if (parts.lbTips)
    parts.lbTips->text = "需累积观看视频广告<color=#316E70>" + std::to_string(need) + "次</color>，当前次数<color=#316E70>" +
                         std::to_string(finish) + "次</color>.";
}

void WalletVideoTipsWindow::Close() {
  if (parts.windows) parts.windows->hide(&gameObject());
}
