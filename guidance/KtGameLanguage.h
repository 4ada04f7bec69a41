#pragma once
#include <string>

// Numbered interface labels ("UI text n") and system messages ("news text n") in the device's
// language: Portuguese when it is "pt", English otherwise. An index outside a table gives "".
struct KtGameLanguage {
  static std::string GetUIText(int languageID);
  static std::string GetNewsText(int languageID);
};
