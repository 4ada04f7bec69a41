#include "work/Kt_WorkJsonData.h"

#include "core/JsonTable.h"
#include "engine/Engine.h"

namespace {

LocalLanguage languageRow(const RecordJson& r) {
  return {recordInt(r, "ID"), recordText(r, "cn_Language"), recordText(r, "en_Language"),
          recordText(r, "pt_Language")};
}

}  // namespace

Kt_WorkJsonData& Kt_WorkJsonData::of(engine::Engine& engine) { return engine.services().get<Kt_WorkJsonData>(); }

void Kt_WorkJsonData::loading_jsonData(const engine::Resources& resources) {
  WorkLevelDataList = loadJsonTable<walletLevel>(resources, WalletLevelPath, [](const RecordJson& r) {
    return walletLevel{recordInt(r, "level"), recordInt(r, "exp"), recordFloat(r, "tixian")};
  });
  WorkMissonDataList = loadJsonTable<walletMisson>(resources, WalletMissonPath, [](const RecordJson& r) {
    return walletMisson{recordText(r, "mission"), recordInt(r, "MaxTime"), recordInt(r, "walletNum")};
  });
  WorkContentDataList = loadJsonTable<walletWork>(resources, WalletWorkPath, [](const RecordJson& r) {
    return walletWork{recordFloat(r, "Time"), recordInt(r, "walletNum")};
  });
  SystemLanguageDataList = loadJsonTable<LocalLanguage>(resources, SystemLanguagePath, languageRow);
  SystemNewsDataList = loadJsonTable<LocalLanguage>(resources, SystemNewsPath, languageRow);
}
