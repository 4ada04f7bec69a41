/*
 * Converts between UTF-8 bytes and code points, refusing the whole text for one bad sequence.
 */
#include "engine/ui/Utf8.h"

namespace engine {

std::optional<std::vector<char32_t>> decodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int len;
    char32_t cp;
    if (c < 0x80) { len = 1; cp = c; }
    else if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
    else return std::nullopt;
    // A sequence cut off by the end of the text is invalid; this also keeps the reads below in
    // bounds.
    if (i + size_t(len) > s.size()) return std::nullopt;
    for (int k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + size_t(k)]);
      if ((cc & 0xC0) != 0x80) return std::nullopt;
      // Each continuation byte adds six bits: E4 B8 AD goes through 0x4 and 0x138 to 0x4E2D.
      cp = (cp << 6) | (cc & 0x3F);
    }
    // The smallest value allowed for each length: C0 80 decodes to 0, below 0x80, and is refused
    // as overlong.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    out.push_back(cp);
    i += size_t(len);
  }
  return out;
}

// cp is taken as given: a surrogate is written as three bytes that decodeUtf8 refuses.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

std::string encodeUtf8(const std::vector<char32_t>& cps) {
  std::string out;
  for (char32_t c : cps) appendUtf8(out, c);
  return out;
}

}  // namespace engine
