// The level file reader: any text is read or refused with a message that names the line and
// quotes no more than a short, escaped piece of it; what is read can be played.
#include <algorithm>
#include <fstream>
#include <iterator>

#include "field/ItemCatalogue.h"
#include "field/LevelFile.h"
#include "fuzz/FuzzCheck.h"

namespace {

const std::vector<ItemKind>* items = nullptr;

void checkRead(const LevelFile& f, std::string_view text) {
  const std::string t(text.substr(0, 200));
  FUZZ_CHECK(f.moves <= LevelFile::kMaxMoves, t);
  FUZZ_CHECK(f.cols == LevelFile::kCols && f.rows >= 1 && f.rows <= LevelFile::kRows, t);
  FUZZ_CHECK(f.colors >= 0 && f.colors <= 5, t);
  // Thresholds may be equal but not fall, and the last must be positive: 0, 0, 1 passes and 0, 0,
  // 0 fails.
  FUZZ_CHECK(f.stars[0] >= 0 && f.stars[0] <= f.stars[1] && f.stars[1] <= f.stars[2] && f.stars[2] > 0, t);
  FUZZ_CHECK(std::all_of(f.powerups.begin(), f.powerups.end(), [](int n) { return n >= 0; }), t);
  int cubs = 0;
  bool poppable = false;
  for (int i = 0; i < LevelFile::kCells; ++i) {
    const int v = f.map[size_t(i)];
    // This must precede the lookups below, which index the catalogue by v unchecked; a failed
    // check aborts.
    FUZZ_CHECK(v >= 0 && v < int(items->size()), t);
    // Cells lie row by row: with 2 rows, each index from 2 * cols on must hold 0.
    FUZZ_CHECK(v == 0 || i < f.rows * f.cols, "a cell below the declared rows: " + t);
    if (v > 0) cubs += (*items)[size_t(v)].itemType == ItemTypes::Cub;
    if (v > 0) poppable |= shotCanPop((*items)[size_t(v)]);
  }
  FUZZ_CHECK(cubs == f.cubs, t);
  FUZZ_CHECK(poppable, t);
  int key = 0;
  for (const auto& [k, c] : f.colorsDict) {
    const ItemColor colour = c;
    // Keys must run 0, 1, 2 in iteration order, without gaps.
    FUZZ_CHECK(k == key++, t);
    FUZZ_CHECK(colour >= ItemColor::BLUE && colour <= ItemColor::ORANGE, t);
    // The entry counts itself, so 1 means that no other key shares its colour.
    FUZZ_CHECK(std::count_if(f.colorsDict.begin(), f.colorsDict.end(), [&](auto& e) { return e.second == colour; }) == 1, t);
  }
}

// Every fault is one line of its own: "FILE:LINE: reason", readable and bounded.
void checkRefusal(const LevelFileError& e) {
  const std::string message = e.what();
  FUZZ_CHECK(!message.empty(), message);
  std::size_t start = 0;
  while (start < message.size()) {
    const std::size_t end = std::min(message.find('\n', start), message.size());
    const std::string line = message.substr(start, end - start);
    FUZZ_CHECK(line.rfind("fuzz:", 0) == 0, message);
    FUZZ_CHECK(line.size() < 600, line);  // a quote is at most 80 characters, each escape 4 bytes
    FUZZ_CHECK(std::none_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }),
               line);
    start = end + 1;
  }
}

}  // namespace

// libFuzzer calls this once before the first input, so items is set before checkRead uses it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::ifstream in(PELLARO_SOURCE_RESOURCES "/Items/catalogue.json");
  // Static, because items keeps pointing at it after this function returns.
  static const std::vector<ItemKind> shipped =
      parseItemCatalogue(nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {})), "catalogue");
  items = &shipped;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    checkRead(readLevelFile(text, *items, "fuzz"), text);
  } catch (const LevelFileError& e) {
    checkRefusal(e);
  }
  // The mode reader gets the same text even when the level was refused. Exceptions of other types
  // are not caught, so they end the run as a crash.
  try {
    (void)readLevelMode(text, "fuzz");
  } catch (const LevelFileError& e) {
    checkRefusal(e);
  }
  return 0;
}
