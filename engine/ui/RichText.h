#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

// A piece of text in one colour.
struct TextSpan {
  std::string text;
  Color color;
};

// Splits rich text into coloured spans: <color=#RRGGBB> and <color=#RRGGBBAA> … </color> nest;
// anything that is not a well-formed tag (or a closing tag with nothing open) stays text.
// Tag colours are as written; text outside tags takes base.
std::vector<TextSpan> parseRichText(std::string_view text, Color base, bool richText = true);

}  // namespace engine
