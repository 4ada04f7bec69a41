/*
 * Fills the wallet's history list anew each time the window is enabled, one row per entry in the
 * order the history holds them. Entries added while the window stays open appear only after it is
 * enabled again.
 */
#include "wallet/WalletHistoryWindow.h"

#include "core/CashText.h"
#include "core/GameSettings.h"
#include "core/Texts.h"
#include "economy/WalletHistory.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "wallet/WalletWindows.h"

std::string walletEntryLabel(engine::Engine& engine, const std::string& type) {
  // The newcomer packet's entries carry the name the cash window knows them by.
  return Texts::of(engine).inLanguage(type == "interactiveWalletData" ? "Newcomer red envelope" : type);
}

void WalletHistoryRow::setWalletData(const WalletEntry& entry) {
  if (parts.lbType) parts.lbType->text = walletEntryLabel(engine(), entry.label);
  if (parts.lbDataTime) parts.lbDataTime->text = entry.dateTime;
  if (parts.lbCash) parts.lbCash->text = signedCashText(engine(), entry.amount);
  if (parts.lbNotCounted) {
    // Only the fixed words are shown, not the reason the entry carries. Text and visibility are
    // set in both cases, so a row filled again with a counted entry loses the mark.
    parts.lbNotCounted->text = entry.notCounted.empty() ? "" : Texts::of(engine()).inLanguage("not counted");
    parts.lbNotCounted->gameObject().setActive(!entry.notCounted.empty());
  }
}

void WalletHistoryWindow::onEnable() {
  const std::vector<WalletEntry>& history = WalletHistory::of(engine()).myWalleData();
  std::vector<engine::GameObject*> rows = parts.rows.show(engine(), history.size());
  // Rows and entries are paired by index, which relies on show() returning no more rows than it
  // was asked for.
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (auto* item = rows[i]->getComponent<WalletHistoryRow>()) item->setWalletData(history[i]);
  // Comes after the rows are filled, and brings the last entries into view.
  if (parts.rows.scroll) parts.rows.scroll->scrollToEnd();
  if (parts.lbVersion) parts.lbVersion->text = Texts::of(engine()).inLanguage("Version.") + GameSettings::of(engine()).verson;
  if (parts.lbEmpty) parts.lbEmpty->gameObject().setActive(history.empty());
}

void WalletHistoryWindow::Close() {
  if (parts.windows) parts.windows->hide(&gameObject());
}
