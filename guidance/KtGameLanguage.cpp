/*
 * Finds a text by its index in one of two tables and takes the column for the system language,
 * which is asked for at every lookup and not kept here.
 */
#include "guidance/KtGameLanguage.h"

#include <vector>

#include "core/ktGameCommonData.h"
#include "engine/Engine.h"
#include "work/Kt_WorkJsonData.h"

namespace {

std::string textOf(const std::vector<LocalLanguage>& table, int id, const ktGameCommonData& common) {
  // Negative ids must be turned away before the cast below, which would make -1 a huge index.
  if (id < 0 || id >= static_cast<int>(table.size())) return "";
  const LocalLanguage& row = table[static_cast<std::size_t>(id)];
  return common.SystemLanguage() == "pt" ? row.pt : row.en;
}

}  // namespace

KtGameLanguage& KtGameLanguage::of(engine::Engine& engine) { return engine.services().get<KtGameLanguage>(); }

KtGameLanguage::KtGameLanguage(engine::Engine& engine)
    : tables_(Kt_WorkJsonData::of(engine)), common_(ktGameCommonData::of(engine)) {}

std::string KtGameLanguage::GetUIText(int languageID) const {
  return textOf(tables_.SystemLanguageDataList, languageID, common_);
}

std::string KtGameLanguage::GetNewsText(int languageID) const {
  return textOf(tables_.SystemNewsDataList, languageID, common_);
}
