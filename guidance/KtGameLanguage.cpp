#include "guidance/KtGameLanguage.h"

#include <vector>

#include "core/ktGameCommonData.h"
#include "work/Kt_WorkJsonData.h"

namespace {

std::string textOf(const std::vector<LocalLanguage>& table, int id) {
  if (id < 0 || id >= static_cast<int>(table.size())) return "";
  const LocalLanguage& row = table[static_cast<std::size_t>(id)];
  return ktGameCommonData::SystemLanguage() == "pt" ? row.pt : row.en;
}

}  // namespace

std::string KtGameLanguage::GetUIText(int languageID) {
  return textOf(Kt_WorkJsonData::SystemLanguageDataList, languageID);
}

std::string KtGameLanguage::GetNewsText(int languageID) {
  return textOf(Kt_WorkJsonData::SystemNewsDataList, languageID);
}
