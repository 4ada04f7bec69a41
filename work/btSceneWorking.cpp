/*
 * Opens the main work window on a click and picks the label's cash-out amount each frame from
 * getMyTixianData(6).
 */
#include "work/btSceneWorking.h"

#include "economy/ktGameTixianData.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "work/CanvasWorkingMgr.h"

void btSceneWorking::onClick() {
  if (parts.mgr) parts.mgr->ShowMainWindow();
}

void btSceneWorking::update() {
  if (!parts.label) return;
  parts.label->text = ktGameTixianData::of(engine()).getMyTixianData(6) != 0 ? "cash out $2" : "cash out $0.3";
}
