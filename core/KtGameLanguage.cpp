/*
 * Loads two text tables and finds texts by row position, not by the ID field, so reordering the
 * JSON rows changes which text an index gives. Until a table is loaded, its lookups return "".
 */
#include "core/KtGameLanguage.h"

#include "core/JsonTable.h"
#include "core/ktGameCommonData.h"
#include "engine/Engine.h"

namespace {

LocalLanguage languageRow(const RecordJson& r) {
  return {recordInt(r, "ID"), recordText(r, "cn_Language"), recordText(r, "en_Language"),
          recordText(r, "pt_Language")};
}

std::string textOf(const std::vector<LocalLanguage>& table, int id, const ktGameCommonData& common) {
  // The check comes before the unsigned cast, which would turn -1 into a huge index; with 3 rows,
  // 0 to 2 pass.
  if (id < 0 || id >= static_cast<int>(table.size())) return "";
  const LocalLanguage& row = table[static_cast<std::size_t>(id)];
  return common.SystemLanguage() == "pt" ? row.pt : row.en;
}

}  // namespace

KtGameLanguage& KtGameLanguage::of(engine::Engine& engine) { return engine.services().get<KtGameLanguage>(); }

// Keeps a reference, so the common data must outlive this object.
KtGameLanguage::KtGameLanguage(engine::Engine& engine) : common_(ktGameCommonData::of(engine)) {}

void KtGameLanguage::loading_jsonData(const engine::Resources& resources) {
  SystemLanguageDataList = loadJsonTable<LocalLanguage>(resources, SystemLanguagePath, languageRow);
  SystemNewsDataList = loadJsonTable<LocalLanguage>(resources, SystemNewsPath, languageRow);
}

std::string KtGameLanguage::GetUIText(int languageID) const {
  return textOf(SystemLanguageDataList, languageID, common_);
}

std::string KtGameLanguage::GetNewsText(int languageID) const {
  return textOf(SystemNewsDataList, languageID, common_);
}
