#pragma once
#include <string>

namespace engine {
class Engine;
}
struct ktGameCommonData;
class Kt_WorkJsonData;

// Numbered interface labels ("UI text n") and system messages ("news text n") in the device's
// language: Portuguese when it is "pt", English otherwise. An index outside a table gives "".
// It reads the text tables and the language setting of one engine.
class KtGameLanguage {
 public:
  static KtGameLanguage& of(engine::Engine& engine);
  explicit KtGameLanguage(engine::Engine& engine);

  std::string GetUIText(int languageID) const;
  std::string GetNewsText(int languageID) const;

 private:
  const Kt_WorkJsonData& tables_;
  const ktGameCommonData& common_;
};
