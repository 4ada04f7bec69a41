#include "field/LevelFile.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace {

constexpr std::size_t kQuoted = 80;  // characters of a line a message quotes

std::string_view trim(std::string_view s) {
  const char* ws = " \t\r\v\f";
  auto b = s.find_first_not_of(ws);
  // Blank text has to leave here, since substr from npos would throw std::out_of_range.
  if (b == std::string_view::npos) return {};
  auto e = s.find_last_not_of(ws);
  return s.substr(b, e - b + 1);
}

bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// Empty pieces are dropped, so a run of separators counts as one: "1  2" split at spaces gives two
// pieces. The pieces are views into s and live only as long as its text.
std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (start <= s.size()) {
    auto end = s.find(sep, start);
    if (end == std::string_view::npos) end = s.size();
    std::string_view piece = s.substr(start, end - start);
    if (!piece.empty()) out.push_back(piece);
    start = end + 1;
  }
  return out;
}

// The length of the UTF-8 sequence starting s[i], or 0 when the byte starts none.
std::size_t sequenceLength(std::string_view s, std::size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  // The top bits of the first byte give the length: 0xC3 shifted by 5 is 0x6, so 2 bytes, and 0xE2
  // shifted by 4 is 0xE, so 3. A continuation byte such as 0x80 matches no pattern and gives 0.
  const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return 0;
  return n;
}

// Text from the file for a message: in quotes, at most kQuoted characters, control characters
// and bytes that are not UTF-8 written as escapes.
std::string quoted(std::string_view s) {
  std::string out = "\"";
  std::size_t i = 0;
  // The limit counts characters, not bytes: an escape or a multi-byte sequence adds one to shown,
  // so the result can be longer than kQuoted bytes.
  for (std::size_t shown = 0; i < s.size() && shown < kQuoted; ++shown) {
    const auto b = static_cast<unsigned char>(s[i]);
    const std::size_t n = sequenceLength(s, i);
    if (b == '\t') {
      out += "\\t";
    } else if (b == '"' || b == '\\') {
      out += '\\';
      out += static_cast<char>(b);
    } else if (n == 0 || b < 0x20 || b == 0x7F) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\x%02X", b);
      out += esc;
    } else {
      out.append(s.substr(i, n));
      i += n;
      continue;
    }
    ++i;
  }
  out += '"';
  // The ellipsis stands outside the closing quote, so it cannot be taken for text of the file.
  if (i < s.size()) out += "…";
  return out;
}

// The file's lines with their 1-based numbers. A line loses the "\r" of a Windows line end;
// a line that is then empty is no line at all (so is the piece after a final "\n").
template <class Fn>
void forEachLine(std::string_view text, Fn&& fn) {
  int number = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    auto end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    // Counted before the line is tested for being empty, so skipped lines keep their numbers and
    // messages match what an editor shows.
    ++number;
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) fn(line, number);
    start = end + 1;
  }
}

// One line of the file being read, for messages.
struct Line {
  const std::string& origin;
  int number;
  [[noreturn]] void fail(const std::string& what) const {
    throw LevelFileError(origin + ":" + std::to_string(number) + ": " + what);
  }
  int parseInt(std::string_view token) const {
    std::string_view t = trim(token);
    // from_chars takes a minus sign but no plus, so a leading plus is removed by hand.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    int v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole token must be used up: "3x" stops at the x and fails, and a number too large for
    // int fails through ec.
    if (t.empty() || ec != std::errc{} || end != t.data() + t.size())
      fail(quoted(trim(token).empty() ? token : trim(token)) + " is not a whole number");
    return v;
  }
  // The numbers after a keyword, separated by "/"; exactly `count` of them.
  std::vector<int> numbers(std::string_view rest, std::size_t count, std::string_view keyword) const {
    std::vector<int> out;
    for (auto piece : split(trim(rest), '/')) out.push_back(parseInt(piece));
    if (out.size() != count)
      fail(std::string(keyword) + " needs " + std::to_string(count) + " numbers separated by \"/\", found " +
           std::to_string(out.size()));
    return out;
  }
};

// What the lines have given so far.
struct Reading {
  LevelFile file;
  // Set by the readers because the defaults in LevelFile cannot tell an absent line from a stated
  // one. COLOR LIMIT and POWERUPS have no flag: a level may leave them out.
  bool mode = false, size = false, limit = false, stars = false;
  int row = 0;
  int colourKey = 0;
};

TargetType modeOf(const Line& line, std::string_view rest) {
  const int v = line.parseInt(rest);
  if (v < 0 || v > 2) line.fail("MODE " + std::to_string(v) + " is not a mode (0 Top, 1 Round, 2 RescuePets)");
  return static_cast<TargetType>(v);
}

void readMode(Reading& r, const Line& line, std::string_view rest) {
  r.file.mode = modeOf(line, rest);
  r.mode = true;
}

void readSize(Reading& r, const Line& line, std::string_view rest) {
  // The rows read so far were laid out and counted by the size they followed.
  if (r.row > 0) line.fail("SIZE comes after map rows");
  auto n = line.numbers(rest, 2, "SIZE");
  // The width is fixed and the rows are bounded, which keeps the map index of readMapRow inside
  // the array: the last cell is 10 + 11 * 69 = 769 of 770.
  if (n[0] != LevelFile::kCols)
    line.fail("SIZE must state " + std::to_string(LevelFile::kCols) + " cells per row, not " + std::to_string(n[0]));
  if (n[1] < 1 || n[1] > LevelFile::kRows)
    line.fail("SIZE rows must be 1 to " + std::to_string(LevelFile::kRows) + ", not " + std::to_string(n[1]));
  r.file.cols = n[0];
  r.file.rows = n[1];
  r.size = true;
}

void readLimit(Reading& r, const Line& line, std::string_view rest) {
  auto n = line.numbers(rest, 2, "LIMIT");
  if (n[0] != static_cast<int>(LIMIT::MOVES)) line.fail("LIMIT kind " + std::to_string(n[0]) + " is unknown (0 is moves)");
  // A negative count plays as none (before the 20 extra); more than a level can count down is refused.
  if (n[1] > LevelFile::kMaxMoves)
    line.fail("LIMIT moves must be at most " + std::to_string(LevelFile::kMaxMoves) + ", not " + std::to_string(n[1]));
  r.file.moves = n[1];
  r.limit = true;
}

void readColorLimit(Reading& r, const Line& line, std::string_view rest) {
  const int v = line.parseInt(rest);
  if (v < 0 || v > 5) line.fail("COLOR LIMIT must be 0 to 5, not " + std::to_string(v));
  r.file.colors = v;
}

void readStars(Reading& r, const Line& line, std::string_view rest) {
  auto n = line.numbers(rest, 3, "STARS");
  // Equal neighbours are accepted, so 0/0/100 passes, while 0/0/0 fails on the last test.
  if (n[0] < 0 || n[0] > n[1] || n[1] > n[2] || n[2] <= 0)
    line.fail("STARS must rise (0 <= first <= second <= third, third above 0)");
  r.file.stars = {n[0], n[1], n[2]};
  r.stars = true;
}

void readPowerups(Reading& r, const Line& line, std::string_view rest) {
  auto n = line.numbers(rest, 4, "POWERUPS");
  for (std::size_t i = 0; i < 4; ++i) {
    if (n[i] < 0) line.fail("POWERUPS counts must not be negative, not " + std::to_string(n[i]));
    r.file.powerups[i] = n[i];
  }
}

bool plainColour(ItemColor c) { return c != ItemColor::random && c != ItemColor::Unbreakable && c != ItemColor{}; }

void readMapRow(Reading& r, const Line& line, std::string_view text, const std::vector<ItemKind>& items) {
  if (!r.size) line.fail("a map row comes before the SIZE line");
  LevelFile& f = r.file;
  // A cell's column is its place among the tokens, not its character position, so extra spaces
  // shift nothing.
  const auto tokens = split(text, ' ');
  if (static_cast<int>(tokens.size()) > f.cols)
    line.fail("the map row has " + std::to_string(tokens.size()) + " cells; a row holds " + std::to_string(f.cols));
  // A row of spaces beyond the declared rows holds nothing and moves nothing; one with cells is refused.
  if (!tokens.empty() && r.row >= f.rows)
    line.fail("a map row beyond the " + std::to_string(f.rows) + " rows that SIZE declares");
  for (std::size_t c = 0; c < tokens.size(); ++c) {
    const int v = line.parseInt(tokens[c]);
    if (v < 0 || v >= static_cast<int>(items.size()))
      line.fail("cell value " + std::to_string(v) + " is outside the bubble catalogue (0 to " +
                std::to_string(items.size() - 1) + ")");
    const ItemKind& kind = items[static_cast<std::size_t>(v)];
    const bool known =
        std::any_of(f.colorsDict.begin(), f.colorsDict.end(), [&](auto& e) { return e.second == kind.color; });
    // Value 0 adds neither a colour nor a cub. Each plain colour enters the palette once: cells of
    // colours A, B, A give key 0 to A and key 1 to B.
    if (v > 0 && !known && (kind.itemType == ItemTypes::Simple || kind.itemType == ItemTypes::Cub) &&
        plainColour(kind.color))
      f.colorsDict[r.colourKey++] = kind.color;
    if (v > 0 && kind.itemType == ItemTypes::Cub) ++f.cubs;
    // Cells are stored row by row: column 3 of row 2 goes to 3 + 11 * 2 = 25.
    f.map[static_cast<std::size_t>(static_cast<int>(c) + f.cols * r.row)] = v;
  }
  // A row without cells counts too, which keeps the rows after it at their height.
  ++r.row;
}

// The keywords in the order they are tried; "COLOR LIMIT " does not start with "LIMIT ".
struct Keyword {
  std::string_view name;  // with its space
  void (*read)(Reading&, const Line&, std::string_view rest);
};
// The space is part of the name, so a bare "MODE" matches nothing and is read as a map row.
constexpr Keyword kKeywords[] = {
    {"MODE ", readMode},   {"SIZE ", readSize},   {"LIMIT ", readLimit},
    {"COLOR LIMIT ", readColorLimit}, {"STARS ", readStars}, {"POWERUPS ", readPowerups},
};

}  // namespace

bool shotCanPop(const ItemKind& kind) {
  if (kind.itemType == ItemTypes::Breakable) return true;
  if (kind.itemType != ItemTypes::Simple && kind.itemType != ItemTypes::Cub) return false;
  return plainColour(kind.color) || kind.color == ItemColor::random;
}

LevelFile readLevelFile(std::string_view text, const std::vector<ItemKind>& items, const std::string& origin) {
  // Editors on some systems start a text file with a UTF-8 byte order mark.
  if (startsWith(text, "\xEF\xBB\xBF")) text.remove_prefix(3);
  Reading r;
  // Every fault of the file, one a line, so that a designer mends them all in one go; a fault
  // stops only the reading of its own line.
  std::string faults;
  int shown = 0, unshown = 0;  // a file of nothing but faults reports its first hundred
  auto add = [&](const std::string& what) {
    if (shown == 100) {
      ++unshown;
      return;
    }
    faults += faults.empty() ? "" : "\n";
    faults += what;
    ++shown;
  };
  int modeLine = 1, firstMapLine = 1;
  forEachLine(text, [&](std::string_view s, int number) {
    const Line line{origin, number};
    try {
      for (const Keyword& k : kKeywords)
        if (startsWith(s, k.name)) {
          if (k.read == readMode) modeLine = number;
          k.read(r, line, s.substr(k.name.size() - 1));
          return;
        }
      if (r.row == 0) firstMapLine = number;
      readMapRow(r, line, s, items);
    } catch (const LevelFileError& e) {
      add(e.what());
      // A keyword line with a fault is there all the same: not missing as well. A bad SIZE
      // leaves the full size, so that the rows after it are still read.
      if (startsWith(s, "MODE ")) r.mode = true;
      else if (startsWith(s, "SIZE ")) r.size = true;
      else if (startsWith(s, "LIMIT ")) r.limit = true;
      else if (startsWith(s, "STARS ")) r.stars = true;
    }
  });

  auto fault = [&](int number, const std::string& what) { add(origin + ":" + std::to_string(number) + ": " + what); };
  if (!r.mode) fault(1, "the MODE line is missing");
  if (!r.size) fault(1, "the SIZE line is missing");
  if (!r.limit) fault(1, "the LIMIT line is missing");
  if (!r.stars) fault(1, "the STARS line is missing");
  const LevelFile& f = r.file;
  if (r.mode && f.mode != TargetType::RescuePets)
    fault(modeLine, "MODE " + std::to_string(static_cast<int>(f.mode)) + " (" +
                        (f.mode == TargetType::Top ? "Top" : "Round") +
                        ") has no target that can be completed; levels must be MODE 2 (RescuePets)");
  if (std::none_of(f.map.begin(), f.map.end(), [&](int v) { return v > 0 && shotCanPop(items[std::size_t(v)]); }))
    fault(firstMapLine, "the map holds no bubble a shot can pop (a coloured bubble, a cub or a breakable one)");
  if (unshown > 0) faults += "\n" + origin + ":1: and " + std::to_string(unshown) + " more faults";
  if (!faults.empty()) throw LevelFileError(faults);
  return r.file;
}

std::optional<TargetType> readLevelMode(std::string_view text, const std::string& origin) {
  std::optional<TargetType> mode;
  forEachLine(text, [&](std::string_view s, int number) {
    // Each MODE line is parsed, so a bad one throws even when a good one follows. The other lines
    // are not checked.
    if (startsWith(s, "MODE ")) mode = modeOf(Line{origin, number}, s.substr(4));
  });
  return mode;
}
