/*
 * Judges a URL by its text alone: plainText checks length and characters, then the scheme and the
 * start of what follows decide. Nothing is parsed further or looked up.
 */
#include "host/OpenableUrl.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

constexpr std::size_t kMaxLength = 2048;

// Give the prefix in lower case; only the text is lowered.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

bool plainText(std::string_view url) {
  if (url.empty() || url.size() > kMaxLength) return false;
  return std::all_of(url.begin(), url.end(), [](char ch) {
    auto c = static_cast<unsigned char>(ch);
    return c > 0x20 && c < 0x7f && c != '"' && c != '\'' && c != '`' && c != '\\' && c != '<' && c != '>';
  });
}

// "scheme://host..." with a non-empty host that begins with a letter, a digit or '['.
bool hasHost(std::string_view rest) {
  if (rest.empty()) return false;
  auto c = static_cast<unsigned char>(rest.front());
  return std::isalnum(c) || c == '[';
}

}  // namespace

bool isWebUrl(std::string_view url) {
  if (!plainText(url)) return false;
  if (startsWithNoCase(url, "https://")) return hasHost(url.substr(8));
  if (startsWithNoCase(url, "http://")) return hasHost(url.substr(7));
  return false;
}

bool isOpenableUrl(std::string_view url) {
  if (isWebUrl(url)) return true;
  if (!plainText(url) || !startsWithNoCase(url, "mailto:")) return false;
  std::string_view address = url.substr(7);
  auto at = address.find('@');
  // The '@' needs text on both sides: "a@b" has it at 1 and 2 < 3 holds, while "a@" fails with 2 <
  // 2. A leading '-' could be read as an option by a program that gets the address.
  return at != std::string_view::npos && at > 0 && at + 1 < address.size() && address.front() != '-';
}
