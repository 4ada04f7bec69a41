#include "work/WorkListWindow.h"

#include "engine/Engine.h"
#include "ui/WorkScreenHooks.h"
#include "work/CanvasWorkingMgr.h"
#include "work/Kt_WorkJsonData.h"
#include "work/wk_WorkItem.h"
#include "work/wk_missonItem.h"

void WorkListWindow::onEnable() {
  const auto rows = parts.rows.show(engine(), rowCount());
  for (std::size_t i = 0; i < rows.size(); ++i) initRow(*rows[i], static_cast<int>(i));
}

void WorkListWindow::gotoMainWindow() {
  WorkScreenHooks::of(engine()).click();
  if (!parts.mgr) return;
  parts.mgr->hide(&gameObject());
  parts.mgr->show(parts.mgr->MainWindow);
}

std::size_t wk_WorkingWindow::rowCount() { return Kt_WorkJsonData::of(engine()).WorkContentDataList.size(); }

void wk_WorkingWindow::initRow(engine::GameObject& row, int id) {
  if (auto* item = row.getComponent<wk_WorkItem>()) {
    item->mgr = parts.mgr;
    item->InitItem(id);
  }
}

std::size_t wk_missonWindow::rowCount() { return Kt_WorkJsonData::of(engine()).WorkMissonDataList.size(); }

void wk_missonWindow::initRow(engine::GameObject& row, int id) {
  if (auto* item = row.getComponent<wk_missonItem>()) {
    item->mgr = parts.mgr;
    item->InitItem(id);
  }
}
