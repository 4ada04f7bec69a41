#include "core/Texts.h"

#include "core/GameSettings.h"
#include "core/JsonTable.h"
#include "engine/Engine.h"

namespace {

TextRow languageRow(const RecordJson& r) {
  return {recordInt(r, "ID"), recordText(r, "cn_Language"), recordText(r, "en_Language"),
          recordText(r, "pt_Language")};
}

std::string textOf(const std::vector<TextRow>& table, int id, const GameSettings& common) {
  if (id < 0 || id >= static_cast<int>(table.size())) return "";
  const TextRow& row = table[static_cast<std::size_t>(id)];
  return common.SystemLanguage() == "pt" ? row.pt : row.en;
}

}  // namespace

Texts& Texts::of(engine::Engine& engine) { return engine.services().get<Texts>(); }

Texts::Texts(engine::Engine& engine) : common_(GameSettings::of(engine)) {}

void Texts::loading_jsonData(const engine::Resources& resources) {
  SystemLanguageDataList = loadJsonTable<TextRow>(resources, SystemLanguagePath, languageRow);
  SystemNewsDataList = loadJsonTable<TextRow>(resources, SystemNewsPath, languageRow);
}

std::string Texts::GetUIText(int languageID) const {
  return textOf(SystemLanguageDataList, languageID, common_);
}

std::string Texts::GetNewsText(int languageID) const {
  return textOf(SystemNewsDataList, languageID, common_);
}
