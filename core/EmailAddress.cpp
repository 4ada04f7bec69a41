/*
 * Judges an address by its form alone and folds its case for comparison.
 */
#include "core/EmailAddress.h"

#include <algorithm>
#include <cctype>

bool plausibleEmail(std::string_view e) {
  const auto at = e.find('@');
  // The position of "@" equals the length of the local part.
  if (at == std::string_view::npos || at == 0 || at > 64 || e.find('@', at + 1) != std::string_view::npos) return false;
  const std::string_view domain = e.substr(at + 1);
  // The shortest domain with a dot inside has 3 bytes, as in "a.b".
  if (domain.size() < 3 || domain.front() == '.' || domain.back() == '.' || domain.find('.') == std::string_view::npos ||
      domain.find("..") != std::string_view::npos)
    return false;
  return std::none_of(e.begin(), e.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

std::string emailKey(std::string_view address) {
  std::string key(address);
  // std::tolower is undefined for negative values, hence the unsigned char.
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return key;
}
