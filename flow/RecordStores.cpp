/*
 * Connects the work store to the user record, then has each store load its own record in turn. The
 * order of the calls is the load order, so a new store belongs after those whose data it reads.
 */
#include "flow/RecordStores.h"

#include "bridge/KtGameADData.h"
#include "bridge/KtGameHrAdData.h"
#include "economy/KtGameIECashOutData.h"
#include "economy/ktGameData.h"
#include "economy/ktGameDayMissonData.h"
#include "economy/ktGameFuliData.h"
#include "economy/ktGameQuickRedPackData.h"
#include "economy/ktGameRateData.h"
#include "economy/ktGameSigninData.h"
#include "economy/ktGameTixianData.h"
#include "economy/ktGameWalletData.h"
#include "social/ktGameShareData.h"
#include "work/KtGameWorkData.h"

void loadRecordStores(engine::Engine& engine) {
  ktGameData& data = ktGameData::of(engine);
  KtGameWorkData& work = KtGameWorkData::of(engine);
  // The hook is set before the user record loads, so it is there if that load calls it;
  // DataUpdate() would then run before the work record is loaded. It holds the work store by
  // reference, so that store must exist for as long as the hook can be called.
  data.workStoreDataUpdate = [&work] { work.DataUpdate(); };

  data.loading_UserData();
  ktGameQuickRedPackData::of(engine).loading_UserData();
  ktGameDayMissonData::of(engine).loading_UserData();
  ktGameWalletData::of(engine).loading_UserData();
  ktGameTixianData::of(engine).loading_UserData();
  KtGameIECashOutData::of(engine).loading_UserData();
  ktGameFuliData::of(engine).loading_UserData();
  work.loading_WorkData();
  ktGameShareData::of(engine).loading_UserData();
  ktGameSigninData::of(engine).loading_Data();
  KtGameADData::of(engine).loading_UserData();
  KtGameHrAdData::of(engine).loading_UserData();
  ktGameRateData::of(engine).loading_UserData();
}
