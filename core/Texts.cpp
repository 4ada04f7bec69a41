#include "core/Texts.h"

#include "core/GameSettings.h"
#include "core/JsonTable.h"
#include "engine/Engine.h"

namespace {

TextRow languageRow(const RecordJson& r) {
  return {recordInt(r, "ID"), recordText(r, "cn_Language"), recordText(r, "en_Language"),
          recordText(r, "pt_Language")};
}

const std::string& inLanguageOf(const TextRow& row, const GameSettings& common) {
  const std::string language = common.SystemLanguage();
  return language == "pt" ? row.pt : language == "cn" ? row.cn : row.en;
}

std::string textOf(const std::vector<TextRow>& table, int id, const GameSettings& common) {
  if (id < 0 || id >= static_cast<int>(table.size())) return "";
  return inLanguageOf(table[static_cast<std::size_t>(id)], common);
}

}  // namespace

Texts& Texts::of(engine::Engine& engine) { return engine.services().get<Texts>(); }

Texts::Texts(engine::Engine& engine) : common_(GameSettings::of(engine)) {}

void Texts::loading_jsonData(const engine::Resources& resources) {
  SystemLanguageDataList = loadJsonTable<TextRow>(resources, SystemLanguagePath, languageRow);
  SystemNewsDataList = loadJsonTable<TextRow>(resources, SystemNewsPath, languageRow);
}

std::string Texts::inLanguage(const std::string& source) const {
  // The first row of a text wins.
  for (const auto* table : {&SystemLanguageDataList, &SystemNewsDataList})
    for (const TextRow& row : *table)
      if (!source.empty() && (row.cn == source || row.en == source)) {
        const std::string& shown = inLanguageOf(row, common_);
        return shown.empty() ? source : shown;
      }
  return source;
}

std::string Texts::fill(const std::string& pattern, const std::vector<std::string>& args) {
  std::string out;
  std::size_t next = 0, from = 0;
  for (std::size_t at; (at = pattern.find("{}", from)) != std::string::npos; from = at + 2) {
    if (next == args.size()) return pattern;
    out += pattern.substr(from, at - from) + args[next++];
  }
  return next == args.size() ? out + pattern.substr(from) : pattern;
}

std::string Texts::GetUIText(int languageID) const {
  return textOf(SystemLanguageDataList, languageID, common_);
}

std::string Texts::GetNewsText(int languageID) const {
  return textOf(SystemNewsDataList, languageID, common_);
}
