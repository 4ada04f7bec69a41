/*
 * Checks how a language code is derived from the locale variables, using an injected lookup so
 * that the real environment plays no part.
 */
#include <gtest/gtest.h>

#include <map>

#include "host/DeviceLanguage.h"

TEST(DeviceLanguage, MessagesLocaleWithoutEncoding) {
  using Env = std::map<std::string, std::string>;
  struct Case {
    Env env;
    std::string language;
  };
  // LC_ALL and LC_MESSAGES win over LANG, an empty value counts as unset, and everything from the
  // dot on is cut.
  const Case cases[] = {
      {{{"LANG", "pt_BR.UTF-8"}}, "pt_BR"},
      {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "pt_PT.UTF-8@euro"}}, "pt_PT"},
      {{{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "pt_BR.UTF-8"}}, "de_DE"},
      {{{"LC_ALL", ""}, {"LANG", "es_ES"}}, "es_ES"},
      {{{"LANG", "C.UTF-8"}}, "en"},
      {{{"LANG", "POSIX"}}, "en"},
      {{}, "en"},
  };
  for (const Case& c : cases) {
    auto lookup = [&](const std::string& name) -> std::optional<std::string> {
      auto it = c.env.find(name);
      return it == c.env.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    EXPECT_EQ(deviceLanguage(lookup), c.language);
  }
}
