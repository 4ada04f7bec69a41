/*
 * Checks the two filters for addresses handed to the desktop: isOpenableUrl accepts web and mail
 * addresses, and isWebUrl accepts just the web ones among them.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/OpenableUrl.h"

TEST(OpenableUrl, OnlyWebAndMailAddressesOpen) {
  struct Case {
    std::string url;
    bool openable;
    bool web;
  };
  // The scheme's case does not matter. Refused are other schemes, hosts that are missing or start
  // with a dash, spaces, quotes, backticks, line breaks, non-ASCII letters, and an address of over
  // 3000 characters.
  const Case cases[] = {
      {"https://example.org/app?id=1", true, true},
      {"HTTP://example.org", true, true},
      {"http://[::1]:8080/x", true, true},
      {"mailto:feedback@example.org?subject=Pellaro%20feedback", true, false},
      {"mailto:@example.org", false, false},
      {"mailto:nobody", false, false},
      {"file:///etc/passwd", false, false},
      {"javascript:alert(1)", false, false},
      {"/usr/bin/xterm", false, false},
      {"--help", false, false},
      {"https://", false, false},
      {"https://-option", false, false},
      {"https://example.org/a b", false, false},
      {"https://example.org/\"$(rm -rf ~)\"", false, false},
      {"https://example.org/`id`", false, false},
      {"https://example.org/\nsecond", false, false},
      {"https://exämple.org", false, false},
      {"", false, false},
      {"https://example.org/" + std::string(3000, 'a'), false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isOpenableUrl(c.url), c.openable) << c.url;
    EXPECT_EQ(isWebUrl(c.url), c.web) << c.url;
  }
}
