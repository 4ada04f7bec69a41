/*
 * Fills the jobs and tasks windows. The base class runs the common course on every enable, asking
 * for the row count and then setting up each row, and the two subclasses supply the table and the
 * row component. A row's index is also its table id.
 */
#include "work/WorkListWindow.h"

#include "engine/Engine.h"
#include "ui/ScreenHooks.h"
#include "work/JobRow.h"
#include "work/TaskRow.h"
#include "work/WorkCanvasManager.h"
#include "work/WorkTables.h"

void WorkListWindow::onEnable() {
  const auto rows = parts.rows.show(engine(), rowCount());
  for (std::size_t i = 0; i < rows.size(); ++i) initRow(*rows[i], static_cast<int>(i));
}

void WorkListWindow::gotoMainWindow() {
  ScreenHooks::of(engine()).click();
  if (!parts.mgr) return;
  parts.mgr->hide(&gameObject());
  parts.mgr->show(parts.mgr->MainWindow);
}

std::size_t JobsWindow::rowCount() { return WorkTables::of(engine()).WorkContentDataList.size(); }

void JobsWindow::initRow(engine::GameObject& row, int id) {
  if (auto* item = row.getComponent<JobRow>()) {
    // Set before InitItem, so the row already has its manager while it sets itself up.
    item->mgr = parts.mgr;
    item->InitItem(id);
  }
}

std::size_t TasksWindow::rowCount() { return WorkTables::of(engine()).WorkMissionDataList.size(); }

void TasksWindow::initRow(engine::GameObject& row, int id) {
  if (auto* item = row.getComponent<TaskRow>()) {
    item->mgr = parts.mgr;
    item->InitItem(id);
  }
}
