#pragma once
#include <fmt/format.h>

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {
class Engine;
class Resources;
}  // namespace engine
struct GameSettings;

// One row of a text table; rows are addressed by position. A row with a count may give the
// form for one as well ("en_One": "{} time left today"); the other form is the row's text.
struct TextRow {
  int id = 0;
  std::string cn;
  std::string en;
  std::string pt;
  std::string cnOne, enOne, ptOne;
};

// Numbered interface labels ("UI text n") and system messages ("news text n") in the player's
// language (GameSettings::SystemLanguage: Portuguese, Chinese or English). An index outside a
// table gives "". It holds the packaged text tables of one engine and reads its language setting.
class Texts {
 public:
  static inline const std::string SystemLanguagePath = "WorkSys/json/SystemLanguage";
  static inline const std::string SystemNewsPath = "WorkSys/json/SystemNews";

  static Texts& of(engine::Engine& engine);
  explicit Texts(engine::Engine& engine);

  std::vector<TextRow> SystemLanguageDataList;
  std::vector<TextRow> SystemNewsDataList;

  // Reads both tables. A missing or unreadable table is logged and left empty.
  void loading_jsonData(const engine::Resources& resources);

  std::string GetUIText(int languageID) const;
  std::string GetNewsText(int languageID) const;

  // The row whose Chinese or English text is `source` (labels first, then messages), in the
  // player's language; `source` itself when no row has it. Screens written with a literal and
  // stored labels (a history entry's type) are shown through this.
  std::string inLanguage(const std::string& source) const;
  // The same for a row that is a pattern with "{}" places, filled in order. A pattern the
  // arguments do not fit shows as it stands.
  // When the first argument is a whole number, the row's form for that count.
  template <typename... Args>
  std::string format(const std::string& source, const Args&... args) const {
    return fill(formFor(source, firstCount(args...)), {fmt::format("{}", args)...});
  }
  // The row's text for `count` in the player's language: its form for one where the language
  // calls the count one (English and Portuguese: 1; Chinese has one form), else its text.
  std::string counted(const std::string& source, long long count) const;

 private:
  template <typename First, typename... Rest>
  static std::optional<long long> firstCount(const First& first, const Rest&...) {
    if constexpr (std::is_integral_v<First> && !std::is_same_v<First, bool> && !std::is_same_v<First, char>)
      return static_cast<long long>(first);
    else
      return std::nullopt;
  }
  static std::optional<long long> firstCount() { return std::nullopt; }
  std::string formFor(const std::string& source, std::optional<long long> count) const {
    return count ? counted(source, *count) : inLanguage(source);
  }
  const TextRow* rowOf(const std::string& source) const;
  const std::string& shownForm(const TextRow& row, std::optional<long long> count) const;

  static std::string fill(const std::string& pattern, const std::vector<std::string>& args);

  const GameSettings& common_;
};
