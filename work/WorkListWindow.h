#pragma once
#include <cstddef>

#include "engine/Component.h"
#include "ui/ListRows.h"

class WorkCanvasManager;

// A work window that lists one row per table row (the jobs, the tasks), rebuilt each time it
// is shown, with a back button to the main window.
class WorkListWindow : public engine::Component {
 public:
  struct Parts {
    WorkCanvasManager* mgr = nullptr;
    ListRows rows;
  };
  Parts parts;

  void gotoMainWindow();
  void onEnable() override;

 protected:
  virtual std::size_t rowCount() = 0;
  virtual void initRow(engine::GameObject& row, int id) = 0;
};

// The jobs window: rows of the row template "WorkSys/Item/WorkItem".
class JobsWindow : public WorkListWindow {
 public:
  static inline const char* const ItemTemplate = "WorkSys/Item/WorkItem";

 protected:
  std::size_t rowCount() override;
  void initRow(engine::GameObject& row, int id) override;
};

// The tasks window: rows of the row template "WorkSys/Item/MissonItem".
class TasksWindow : public WorkListWindow {
 public:
  static inline const char* const ItemTemplate = "WorkSys/Item/MissonItem";

 protected:
  std::size_t rowCount() override;
  void initRow(engine::GameObject& row, int id) override;
};
