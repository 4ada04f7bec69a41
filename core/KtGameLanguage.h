#pragma once
#include <string>
#include <vector>

namespace engine {
class Engine;
class Resources;
}  // namespace engine
struct ktGameCommonData;

// One row of a text table; rows are addressed by position.
struct LocalLanguage {
  int id = 0;
  std::string cn;
  std::string en;
  std::string pt;
};

// Numbered interface labels ("UI text n") and system messages ("news text n") in the device's
// language: Portuguese when it is "pt", English otherwise. An index outside a table gives "".
// It holds the packaged text tables of one engine and reads its language setting.
class KtGameLanguage {
 public:
  static inline const std::string SystemLanguagePath = "WorkSys/json/SystemLanguage";
  static inline const std::string SystemNewsPath = "WorkSys/json/SystemNews";

  static KtGameLanguage& of(engine::Engine& engine);
  explicit KtGameLanguage(engine::Engine& engine);

  std::vector<LocalLanguage> SystemLanguageDataList;
  std::vector<LocalLanguage> SystemNewsDataList;

  // Reads both tables. A missing or unreadable table is logged and left empty.
  void loading_jsonData(const engine::Resources& resources);

  std::string GetUIText(int languageID) const;
  std::string GetNewsText(int languageID) const;

 private:
  const ktGameCommonData& common_;
};
