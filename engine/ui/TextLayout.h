#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/RichText.h"

namespace engine {

// Lines of coloured runs, ready to draw: x of each run from the line's left, in pixels.
struct TextLine {
  struct Run {
    std::string text;
    Color color;
    float x = 0;
    float width = 0;
  };
  std::vector<Run> runs;
  float width = 0;
};

// Breaks spans into lines no wider than maxWidth (<= 0: only at line breaks): at spaces, between
// CJK characters, and inside a word that is wider than a line on its own. measure gives the
// width of a piece of UTF-8 text in pixels.
std::vector<TextLine> layoutText(const std::vector<TextSpan>& spans, float maxWidth,
                                 const std::function<float(std::string_view)>& measure);

}  // namespace engine
