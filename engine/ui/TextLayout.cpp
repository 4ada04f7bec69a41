#include "engine/ui/TextLayout.h"

#include "engine/ui/Utf8.h"

namespace engine {
namespace {

// Scripts written without spaces: a line may break before or after any of their characters.
bool breaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F);
}

// The smallest piece that layoutText places; width stays 0 until the piece is measured.
struct Unit {
  std::string text;
  Color color;
  bool space = false;
  bool newline = false;
  float width = 0;
};

// Words, single spaces, single CJK characters and line breaks, each in one colour.
std::vector<Unit> splitUnits(const std::vector<TextSpan>& spans) {
  std::vector<Unit> units;
  for (const auto& span : spans) {
    auto cps = decodeUtf8(span.text);
    // A span that is not valid UTF-8 is shown as one '?' for each of its bytes.
    if (!cps) cps = decodeUtf8(std::string(span.text.size(), '?'));
    std::string word;
    auto flushWord = [&] {
      if (!word.empty()) units.push_back({word, span.color});
      word.clear();
    };
    for (char32_t c : *cps) {
      if (c == '\n') {
        flushWord();
        units.push_back({"", span.color, false, true});
      } else if (c == ' ' || c == '\t') {
        flushWord();
        units.push_back({" ", span.color, true});
      } else if (breaksAnywhere(c)) {
        flushWord();
        std::string one;
        appendUtf8(one, c);
        units.push_back({one, span.color});
      } else if (c != '\r') {
        // Carriage returns are dropped, so "\r\n" makes a single break.
        appendUtf8(word, c);
      }
    }
    // A unit has one colour, so a word ends with its span and a line may break where the colour
    // changes.
    flushWord();
  }
  return units;
}

// Pieces of a word that fit maxWidth one after another (at least one code point each).
std::vector<Unit> breakWord(const Unit& u, float maxWidth, const std::function<float(std::string_view)>& measure) {
  std::vector<Unit> out;
  auto cps = decodeUtf8(u.text).value_or(std::vector<char32_t>{});
  std::string piece;
  for (char32_t c : cps) {
    std::string next = piece;
    appendUtf8(next, c);
    // The empty check lets a character wider than maxWidth stand alone instead of pushing out
    // empty pieces.
    if (!piece.empty() && measure(next) > maxWidth) {
      out.push_back({piece, u.color, false, false, measure(piece)});
      piece.clear();
      appendUtf8(piece, c);
    } else {
      piece = std::move(next);
    }
  }
  if (!piece.empty()) out.push_back({piece, u.color, false, false, measure(piece)});
  return out;
}

// Drops trailing spaces so that they don't count in the width, and joins neighbours of one colour
// before measuring them as a whole. An empty line still yields a TextLine, without runs.
void finishLine(std::vector<Unit>& line, std::vector<TextLine>& out,
                const std::function<float(std::string_view)>& measure) {
  while (!line.empty() && line.back().space) line.pop_back();
  TextLine tl;
  for (auto& u : line) {
    if (!tl.runs.empty() && tl.runs.back().color == u.color)
      tl.runs.back().text += u.text;
    else
      tl.runs.push_back({u.text, u.color});
  }
  float x = 0;
  for (auto& r : tl.runs) {
    r.x = x;
    r.width = measure(r.text);
    x += r.width;
  }
  tl.width = x;
  out.push_back(std::move(tl));
  line.clear();
}

}  // namespace

std::vector<TextLine> layoutText(const std::vector<TextSpan>& spans, float maxWidth,
                                 const std::function<float(std::string_view)>& measure) {
  std::vector<TextLine> out;
  std::vector<Unit> units = splitUnits(spans);
  std::vector<Unit> line;
  float width = 0;
  for (auto& u : units) {
    if (u.newline) {
      finishLine(line, out, measure);
      width = 0;
      continue;
    }
    u.width = measure(u.text);
    // Whether the word fits is measured on the line as it would be drawn: pieces measured one by
    // one round and lose their kerning, so their sum can be a few pixels short of the line's.
    const auto wouldOverflow = [&] {
      if (width + u.width > maxWidth) return true;
      std::string joined;
      for (const Unit& v : line) joined += v.text;
      return !line.empty() && measure(joined + u.text) > maxWidth;
    };
    if (maxWidth > 0 && !u.space && wouldOverflow()) {
      if (!line.empty()) {
        finishLine(line, out, measure);
        width = 0;
      }
      if (u.width > maxWidth) {
        auto pieces = breakWord(u, maxWidth, measure);
        for (size_t i = 0; i + 1 < pieces.size(); ++i) {
          line.push_back(pieces[i]);
          finishLine(line, out, measure);
        }
        line.push_back(pieces.back());
        width = pieces.back().width;
        continue;
      }
    }
    if (u.space && line.empty() && !out.empty()) continue;  // no space at the start of a wrapped line
    line.push_back(u);
    width += u.width;
  }
  finishLine(line, out, measure);
  return out;
}

}  // namespace engine
