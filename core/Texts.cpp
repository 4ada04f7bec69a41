#include "core/Texts.h"

#include "core/GameSettings.h"
#include "core/JsonTable.h"
#include "engine/Engine.h"

namespace {

TextRow languageRow(const RecordJson& r) {
  return {recordInt(r, "ID"),         recordText(r, "cn_Language"), recordText(r, "en_Language"),
          recordText(r, "pt_Language"), recordText(r, "cn_One"),      recordText(r, "en_One"),
          recordText(r, "pt_One")};
}

const std::string& inLanguageOf(const TextRow& row, const GameSettings& common) {
  const std::string language = common.SystemLanguage();
  return language == "pt" ? row.pt : language == "cn" ? row.cn : row.en;
}

// The row's form for one, when the language calls `count` one and the row has that form.
const std::string* oneFormOf(const TextRow& row, const std::string& language, long long count) {
  const std::string* one = language == "pt" ? &row.ptOne : language == "cn" ? &row.cnOne : &row.enOne;
  const bool isOne = language != "cn" && count == 1;
  return isOne && !one->empty() ? one : nullptr;
}

std::optional<long long> wholeNumber(const std::string& part) {
  if (part.empty() || part.size() > 12 || part.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return std::stoll(part);
}

std::string textOf(const std::vector<TextRow>& table, int id, const GameSettings& common) {
  if (id < 0 || id >= static_cast<int>(table.size())) return "";
  return inLanguageOf(table[static_cast<std::size_t>(id)], common);
}

// Whether `text` is `pattern` with each "{}" filled by a part that holds a digit (the places
// take counts, amounts and times, so a server's words never fill one); the parts, shortest
// first, in `parts`.
bool filledFrom(const std::string& pattern, const std::string& text, std::vector<std::string>& parts) {
  const std::size_t first = pattern.find("{}");
  if (first == std::string::npos || text.compare(0, first, pattern, 0, first) != 0) return false;
  std::size_t at = first;  // in text
  std::size_t from = first;  // the next "{}" in pattern
  while (from != std::string::npos) {
    const std::size_t literalStart = from + 2;
    const std::size_t next = pattern.find("{}", literalStart);
    const std::string literal = pattern.substr(literalStart, next == std::string::npos ? std::string::npos : next - literalStart);
    std::size_t end;
    if (next == std::string::npos) {
      if (text.size() < at + 1 + literal.size() || text.compare(text.size() - literal.size(), literal.size(), literal) != 0)
        return false;
      end = text.size() - literal.size();
    } else {
      if (literal.empty()) return false;  // two places side by side cannot be told apart
      end = text.find(literal, at + 1);
      if (end == std::string::npos) return false;
    }
    parts.push_back(text.substr(at, end - at));
    if (parts.back().find_first_of("0123456789") == std::string::npos) return false;
    at = end + literal.size();
    from = next;
  }
  return at == text.size();
}

}  // namespace

Texts& Texts::of(engine::Engine& engine) { return engine.services().get<Texts>(); }

Texts::Texts(engine::Engine& engine) : common_(GameSettings::of(engine)) {}

void Texts::loading_jsonData(const engine::Resources& resources) {
  SystemLanguageDataList = loadJsonTable<TextRow>(resources, SystemLanguagePath, languageRow);
  SystemNewsDataList = loadJsonTable<TextRow>(resources, SystemNewsPath, languageRow);
}

const TextRow* Texts::rowOf(const std::string& source) const {
  if (source.empty()) return nullptr;
  for (const auto* table : {&SystemLanguageDataList, &SystemNewsDataList})
    for (const TextRow& row : *table)
      if (row.cn == source || row.en == source) return &row;
  return nullptr;
}

const std::string& Texts::shownForm(const TextRow& row, std::optional<long long> count) const {
  if (count)
    if (const std::string* one = oneFormOf(row, common_.SystemLanguage(), *count)) return *one;
  return inLanguageOf(row, common_);
}

std::string Texts::counted(const std::string& source, long long count) const {
  const TextRow* row = rowOf(source);
  if (!row) return source;
  const std::string& shown = shownForm(*row, count);
  return shown.empty() ? source : shown;
}

std::string Texts::inLanguage(const std::string& source) const {
  if (source.empty()) return source;
  // The first row of a text wins; a text put together from a pattern row ("Check in 2 days") is
  // shown through that row with the same parts, in the form for its first count.
  if (const TextRow* row = rowOf(source)) {
    const std::string& shown = inLanguageOf(*row, common_);
    return shown.empty() ? source : shown;
  }
  for (const auto* table : {&SystemLanguageDataList, &SystemNewsDataList})
    for (const TextRow& row : *table)
      for (const std::string* pattern : {&row.cn, &row.en, &row.enOne})
        if (std::vector<std::string> parts; !pattern->empty() && filledFrom(*pattern, source, parts)) {
          const std::string& shown = shownForm(row, wholeNumber(parts.front()));
          return shown.empty() ? source : fill(shown, parts);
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
