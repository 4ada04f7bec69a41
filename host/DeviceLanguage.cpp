/*
 * Takes the first locale variable that is set and not empty, in order of precedence, and trims it
 * to its language and region; the overload without arguments reads the process environment.
 */
#include "host/DeviceLanguage.h"

#include <cstdlib>

std::string deviceLanguage(const EnvLookup& env) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::optional<std::string> value = env ? env(name) : std::nullopt;
    if (!value || value->empty()) continue;
    std::string locale = value->substr(0, value->find_first_of(".@"));
    // Tested after the cut, so "C.UTF-8" counts as C too. It ends the search: LC_ALL=C gives "en"
    // even when LANG names another language.
    if (locale.empty() || locale == "C" || locale == "POSIX") return "en";
    return locale;
  }
  return "en";
}

std::string deviceLanguage() {
  return deviceLanguage([](const std::string& name) -> std::optional<std::string> {
    const char* v = std::getenv(name.c_str());
    return v ? std::optional<std::string>(v) : std::nullopt;
  });
}
