#pragma once
#include <fmt/format.h>

#include <string>
#include <vector>

namespace engine {
class Engine;
class Resources;
}  // namespace engine
struct GameSettings;

// One row of a text table; rows are addressed by position.
struct TextRow {
  int id = 0;
  std::string cn;
  std::string en;
  std::string pt;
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
  template <typename... Args>
  std::string format(const std::string& source, const Args&... args) const {
    return fill(inLanguage(source), {fmt::format("{}", args)...});
  }

 private:
  static std::string fill(const std::string& pattern, const std::vector<std::string>& args);

  const GameSettings& common_;
};
