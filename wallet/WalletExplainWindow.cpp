#include "wallet/WalletExplainWindow.h"

#include "core/Texts.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "wallet/WalletWindows.h"

void WalletExplainWindow::onEnable() {
  Texts& language = Texts::of(engine());
  if (parts.lbTitle) parts.lbTitle->text = language.GetUIText(37);
  for (int i = 0; i < 3; ++i)
    if (parts.lbTips[i]) parts.lbTips[i]->text = language.GetUIText(38 + i);
}

void WalletExplainWindow::Close() {
  if (parts.windows) parts.windows->hide(&gameObject());
}
