/*
 * Scans the text once from left to right, gathering plain characters in a buffer and keeping the
 * open colours on a stack whose top colours that buffer. Each accepted tag first flushes the
 * buffer into a span and then changes the stack.
 */
#include "engine/ui/RichText.h"

#include <optional>

namespace engine {
namespace {

std::optional<int> hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> parseHexColor(std::string_view s) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
  int v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i + 1 < s.size(); i += 2) {
    auto hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
    if (!hi || !lo) return std::nullopt;
    // Two digits make one channel: in "#FF8000", i = 2 reads '8' and '0' into v[1] as 8 * 16 + 0 =
    // 128.
    v[i / 2] = *hi * 16 + *lo;
  }
  return Color::rgb8(v[0], v[1], v[2], v[3]);
}

}  // namespace

std::vector<TextSpan> parseRichText(std::string_view text, Color base, bool richText) {
  std::vector<TextSpan> out;
  // base stays at the bottom and is never popped, so stack.back() is valid throughout.
  std::vector<Color> stack{base};
  std::string current;
  auto flush = [&] {
    if (current.empty()) return;
    if (!out.empty() && out.back().color == stack.back())
      out.back().text += current;
    else
      out.push_back({current, stack.back()});
    current.clear();
  };
  if (!richText) {
    if (!text.empty()) out.push_back({std::string(text), base});
    return out;
  }
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        std::string_view tag = text.substr(i + 1, close - i - 1);
        if (tag.starts_with("color=")) {
          std::string_view value = tag.substr(6);
          if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
          if (auto c = parseHexColor(value)) {
            // Flush before the push, or the text before the tag would take the new colour.
            flush();
            stack.push_back(*c);
            i = close + 1;
            continue;
          }
        } else if (tag == "/color" && stack.size() > 1) {
          flush();
          stack.pop_back();
          i = close + 1;
          continue;
        }
      }
    }
    // After a '<' that opens no valid tag, only that character is copied, so a tag further on is
    // still found.
    current += text[i++];
  }
  flush();
  return out;
}

}  // namespace engine
