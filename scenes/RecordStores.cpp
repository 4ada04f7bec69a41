#include "scenes/RecordStores.h"

#include "bridge/KtGameADData.h"
#include "bridge/KtGameHrAdData.h"
#include "economy/DayStamp.h"
#include "economy/KtGameIECashOutData.h"
#include "economy/ktGameData.h"
#include "economy/ktGameDayMissonData.h"
#include "economy/ktGameFuliData.h"
#include "economy/ktGameQuickRedPackData.h"
#include "economy/ktGameTixianData.h"
#include "economy/ktGameWalletData.h"
#include "flow/ktGameRateData.h"
#include "share/ktGameShareData.h"
#include "wallet/ktGameSigninData.h"
#include "work/KtGameWorkData.h"

void loadRecordStores(engine::Engine& engine) {
  ktGameData::of(engine).loading_UserData();
  ktGameQuickRedPackData::of(engine).loading_UserData();
  ktGameDayMissonData::of(engine).loading_UserData();
  ktGameWalletData::of(engine).loading_UserData();
  ktGameTixianData::of(engine).loading_UserData();
  KtGameIECashOutData::of(engine).loading_UserData();
  ktGameFuliData::of(engine).loading_UserData();
  KtGameWorkData::of(engine).loading_WorkData();
  ktGameShareData::of(engine).loading_UserData();
  ktGameSigninData::of(engine).loading_Data();
  KtGameADData::of(engine).loading_UserData();
  KtGameHrAdData::of(engine).loading_UserData();
  ktGameRateData::of(engine).loading_UserData();
}

void rollOverRecordStores(engine::Engine& engine) {
  ktGameData::of(engine).DataUpdate();
  ktGameQuickRedPackData::of(engine).DataUpdate();
  ktGameDayMissonData::of(engine).DataUpdate();
  ktGameFuliData::of(engine).DataUpdate();
  KtGameWorkData::of(engine).DataUpdate();
  ktGameSigninData::of(engine).DataUpdate();
}

bool startsNewDay(engine::Engine& engine, const std::string& today) {
  return DayStamp::isNewplayerUpload(engine, today, [&engine] { rollOverRecordStores(engine); });
}
