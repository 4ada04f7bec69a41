/*
 * Fills the title from text row 37 and the three tips from rows 38 to 40 on opening; closing goes
 * through the wallet's windows so their common parent follows.
 */
#include "wallet/walletExplainWindow.h"

#include "core/KtGameLanguage.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "wallet/WalletWindows.h"

void walletExplainWindow::onEnable() {
  KtGameLanguage& language = KtGameLanguage::of(engine());
  if (parts.lbTitle) parts.lbTitle->text = language.GetUIText(37);
  for (int i = 0; i < 3; ++i)
    if (parts.lbTips[i]) parts.lbTips[i]->text = language.GetUIText(38 + i);
}

void walletExplainWindow::Close() {
  if (parts.windows) parts.windows->hide(&gameObject());
}
