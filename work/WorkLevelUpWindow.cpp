/*
 * Fills the level-up window each time it is enabled, from the store's level and the level table.
 * The cash-out part searches the table forward and shows one of two panels, or neither when no row
 * from there on has a cash-out. gotoMainWindow leads back.
 */
#include "work/WorkLevelUpWindow.h"

#include <algorithm>
#include <string>

#include "core/CashText.h"
#include "core/Names.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "ui/ScreenHooks.h"
#include "work/WorkCanvasManager.h"
#include "work/WorkStore.h"
#include "work/WorkTables.h"
#include "work/WorkWindows.h"

void WorkLevelUpWindow::onEnable() {
  const int level = WorkStore::of(engine()).getLevel();
  const auto& rows = WorkTables::of(engine()).WorkLevelDataList;
  sendScreenEvent(engine(), names::analytics::work::kLevelUp, std::to_string(level));
  if (parts.lbOldLevel) parts.lbOldLevel->text = "LV." + std::to_string(level - 1);
  if (parts.lbNewLevel) parts.lbNewLevel->text = "LV." + std::to_string(level);

  // The first row from the level left on that unlocks a cash-out: that very row means this
  // level unlocks it, a later one that more levels are needed.
  int unlocking = -1;
  // Row level - 1 belongs to the level just left; the max keeps the index valid at level 0.
  for (int i = std::max(level - 1, 0); i < static_cast<int>(rows.size()); ++i)
    if (rows[static_cast<std::size_t>(i)].cashOut > 0.f) {
      unlocking = i;
      break;
    }
  const bool now = unlocking >= 0 && unlocking == level - 1;
  const bool later = unlocking >= 0 && !now;
  // Both panels are set on every showing, so none stays up from an earlier one.
  if (parts.nowLevelPanel) parts.nowLevelPanel->setActive(now);
  if (parts.nextLevelPanel) parts.nextLevelPanel->setActive(later);
  if (unlocking < 0) return;
  const std::string cash = cashText(engine(), rows[static_cast<std::size_t>(unlocking)].cashOut);
  if (now && parts.lbNowCash) parts.lbNowCash->text = cash;
  if (later) {
    // Reaching level 3 starts the search at row 2. If row 4 is the first with a cash-out, 4 + 1 -
    // 3 = 2 levels are still to go.
    if (parts.lbNextLevelNum) parts.lbNextLevelNum->text = std::to_string(unlocking + 1 - level);
    if (parts.lbNextCash) parts.lbNextCash->text = cash;
  }
}

void WorkLevelUpWindow::gotoMainWindow() {
  ScreenHooks::of(engine()).click();
  if (!parts.mgr) return;
  parts.mgr->hide(&gameObject());
  parts.mgr->show(parts.mgr->MainWindow);
}
