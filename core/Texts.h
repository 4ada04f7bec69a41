#pragma once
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

// Numbered interface labels ("UI text n") and system messages ("news text n") in the device's
// language: Portuguese when it is "pt", English otherwise. An index outside a table gives "".
// It holds the packaged text tables of one engine and reads its language setting.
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

 private:
  const GameSettings& common_;
};
