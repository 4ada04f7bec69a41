#include "field/LevelData.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "field/LevelEditorBase.h"
#include "field/mainscript.h"

namespace {

constexpr int kExtraMoves = 20;  // every level is played with this many moves more than its file states

std::string_view trim(std::string_view s) {
  const char* ws = " \t\r\v\f";
  auto b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  auto e = s.find_last_not_of(ws);
  return s.substr(b, e - b + 1);
}

bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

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

// One line of the file being read, for messages.
struct Line {
  const std::string& origin;
  int number;
  [[noreturn]] void fail(const std::string& what) const {
    throw LevelFileError(origin + ":" + std::to_string(number) + ": " + what);
  }
  int parseInt(std::string_view token) const {
    std::string_view t = trim(token);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    int v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc{} || end != t.data() + t.size())
      fail("\"" + std::string(trim(token)) + "\" is not a whole number");
    return v;
  }
  // The numbers after a keyword, separated by "/"; at least `need` of them.
  std::vector<int> numbers(std::string_view rest, std::size_t need, const char* keyword) const {
    std::vector<int> out;
    for (auto piece : split(trim(rest), '/')) out.push_back(parseInt(piece));
    if (out.size() < need)
      fail(std::string(keyword) + " needs " + std::to_string(need) + " numbers separated by \"/\", found " +
           std::to_string(out.size()));
    return out;
  }
};

// The file's lines with their 1-based numbers; pieces that are empty are dropped.
template <class Fn>
void forEachLine(const std::string& text, Fn&& fn) {
  int number = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    auto end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    ++number;
    std::string_view line(text.data() + start, end - start);
    if (!line.empty()) fn(line, number);
    start = end + 1;
  }
}

struct Parsed {
  std::array<int, LevelData::kCells> map{};
  std::optional<TargetType> mode;
  std::optional<std::pair<int, int>> size;  // cols, rows
  std::optional<float> limit;
  int colors = 0;
  std::optional<std::array<int, 3>> stars;
  std::array<int, 4> powerups{};
  std::map<int, ItemColor> colorsDict;
  int cubs = 0;
};

bool plainColour(ItemColor c) { return c != ItemColor::random && c != ItemColor::Unbreakable && c != ItemColor{}; }

}  // namespace

LevelData& LevelData::of(engine::Engine& engine) { return engine.services().get<LevelData>(); }

void LevelData::SetLimitAmount(float value) {
  limitAmount = value;
  if (limitAmount < 0) limitAmount = 0;
}

int LevelData::OpenLevel() const {
  int level = engine_.prefs().getInt("VELKO_OpenLevel", 0);
  return level == 0 ? 1 : level;
}

std::optional<std::pair<std::string, std::string>> LevelData::fetch(int level) {
  engine::Engine& engine = engine_;
  if (levelFileOverride) {
    std::error_code ec;
    if (std::filesystem::is_directory(*levelFileOverride, ec)) {
      loadError = "level file " + levelFileOverride->string() + " is a folder, not a level file";
      return std::nullopt;
    }
    std::ifstream in(*levelFileOverride, std::ios::binary);
    if (!in) {
      loadError = "level file " + levelFileOverride->string() + " cannot be read";
      return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return std::pair{text.str(), levelFileOverride->string()};
  }
  const std::string path = "Levels/" + std::to_string(level);
  auto text = engine.resources().loadText(path);
  if (!text) text = engine.resources().loadText(path);  // a second look, as a resource may be late
  if (!text) {
    loadError = "level " + std::to_string(level) + ": no level file \"" + path + "\" under " +
                engine.resources().root().string();
    return std::nullopt;
  }
  std::string name = engine.resources().locate(path).string();
  return std::pair{std::move(*text), name.empty() ? path : name};
}

bool LevelData::LoadLevel(const std::function<void(int, int)>& callback) {
  int level = OpenLevel();
  if (mainscript* main = mainscript::of(engine_).Instance) main->currentLevel = level;
  if (!LoadDataFromLocal(level)) return false;
  if (callback) callback(maxRows, maxCols);
  return true;
}

bool LevelData::LoadDataFromLocal(int level) {
  loadError.clear();
  auto file = fetch(level);
  if (!file) {
    spdlog::error("{}", loadError);
    return false;
  }
  const LevelEditorBase* editor = LevelEditorBase::of(engine_).ins;
  if (!editor) {
    loadError = file->second + ": the scene has no bubble catalogue to read it with";
    spdlog::error("{}", loadError);
    return false;
  }
  try {
    ProcessGameDataFromString(file->first, editor->items, engine_.random(), file->second);
  } catch (const LevelFileError& e) {
    loadError = e.what();
    spdlog::error("{}", loadError);
    return false;
  }
  return true;
}

void LevelData::ProcessGameDataFromString(const std::string& text, const std::vector<ItemKind>& items,
                                          engine::Random& random, const std::string& origin) {
  Parsed p;
  int row = 0;
  int colourKey = 0;
  forEachLine(text, [&](std::string_view raw, int number) {
    const Line line{origin, number};
    std::string_view s = raw;
    if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
    if (trim(s).empty()) return;  // a blank line is not a map row
    if (startsWith(s, "MODE ")) {
      int v = line.parseInt(s.substr(4));
      if (v < 0 || v > 2) line.fail("MODE " + std::to_string(v) + " is not a mode (0 Top, 1 Round, 2 RescuePets)");
      p.mode = static_cast<TargetType>(v);
    } else if (startsWith(s, "SIZE ")) {
      auto n = line.numbers(s.substr(4), 2, "SIZE");
      if (n[0] != kCols) line.fail("SIZE must state " + std::to_string(kCols) + " cells per row, not " + std::to_string(n[0]));
      if (n[1] < 1 || n[1] > kRows) line.fail("SIZE rows must be 1 to " + std::to_string(kRows) + ", not " + std::to_string(n[1]));
      p.size = std::pair{n[0], n[1]};
    } else if (startsWith(s, "LIMIT ")) {
      auto n = line.numbers(s.substr(5), 2, "LIMIT");
      if (n[0] != static_cast<int>(LIMIT::MOVES)) line.fail("LIMIT kind " + std::to_string(n[0]) + " is unknown (0 is moves)");
      p.limit = static_cast<float>(n[1]);
    } else if (startsWith(s, "COLOR LIMIT ")) {
      int v = line.parseInt(s.substr(11));
      if (v < 0 || v > 5) line.fail("COLOR LIMIT must be 0 to 5, not " + std::to_string(v));
      p.colors = v;
    } else if (startsWith(s, "STARS ")) {
      auto n = line.numbers(s.substr(5), 3, "STARS");
      if (n[0] < 0 || n[0] > n[1] || n[1] > n[2] || n[2] <= 0)
        line.fail("STARS must rise (0 <= first <= second <= third, third above 0)");
      p.stars = std::array{n[0], n[1], n[2]};
    } else if (startsWith(s, "POWERUPS ")) {
      auto n = line.numbers(s.substr(8), 4, "POWERUPS");
      std::copy_n(n.begin(), 4, p.powerups.begin());
    } else {
      if (!p.size) line.fail("a map row comes before the SIZE line");
      const int cols = p.size->first;
      auto tokens = split(s, ' ');
      if (static_cast<int>(tokens.size()) > cols)
        line.fail("the map row has " + std::to_string(tokens.size()) + " cells; a row holds " + std::to_string(cols));
      for (std::size_t c = 0; c < tokens.size(); ++c) {
        if (trim(tokens[c]).empty()) continue;
        int v = line.parseInt(tokens[c]);
        if (v < 0 || v >= static_cast<int>(items.size()))
          line.fail("cell value " + std::to_string(v) + " is outside the bubble catalogue (0 to " +
                    std::to_string(items.size() - 1) + ")");
        const int cell = static_cast<int>(c) + cols * row;
        if (cell >= kCells) line.fail("more map cells than the " + std::to_string(kCells) + "-cell map holds");
        const ItemKind& kind = items[static_cast<std::size_t>(v)];
        bool known = std::any_of(p.colorsDict.begin(), p.colorsDict.end(), [&](auto& e) { return e.second == kind.color; });
        if (v > 0 && !known && (kind.itemType == ItemTypes::Simple || kind.itemType == ItemTypes::Cub) &&
            plainColour(kind.color))
          p.colorsDict[colourKey++] = kind.color;
        if (v > 0 && kind.itemType == ItemTypes::Cub) ++p.cubs;
        p.map[static_cast<std::size_t>(cell)] = v;
      }
      ++row;
    }
  });

  auto missing = [&](const char* keyword) {
    throw LevelFileError(origin + ": the " + std::string(keyword) + " line is missing");
  };
  if (!p.mode) missing("MODE");
  if (!p.size) missing("SIZE");
  if (!p.limit) missing("LIMIT");
  if (!p.stars) missing("STARS");
  if (*p.mode != TargetType::RescuePets)
    throw LevelFileError(origin + ": MODE " + std::to_string(static_cast<int>(*p.mode)) +
                         " (" + (*p.mode == TargetType::Top ? "Top" : "Round") +
                         ") has no target that can be completed; levels must be MODE 2 (RescuePets)");

  // Commit: the file is good.
  map = p.map;
  colorsDict = std::move(p.colorsDict);
  SetTarget(*p.mode);
  maxCols = p.size->first;
  maxRows = p.size->second;
  SetLimitAmount(*p.limit);
  SetLimitAmount(LimitAmount() + kExtraMoves);
  colors = p.colors;
  star1 = (*p.stars)[0];
  star2 = (*p.stars)[1];
  star3 = (*p.stars)[2];
  powerups = p.powerups;

  if (colorsDict.empty()) {
    // The map names no plain colour: a default palette of `colors` distinct colours.
    colorsDict[0] = ItemColor::YELLOW;
    colorsDict[1] = ItemColor::RED;
    static constexpr ItemColor kSpare[] = {ItemColor::BLUE, ItemColor::GREEN, ItemColor::VIOLET};
    for (int i = 0; i < colors - 2; ++i) {
      ItemColor c = ItemColor::YELLOW;
      auto taken = [&](ItemColor x) {
        return std::any_of(colorsDict.begin(), colorsDict.end(), [&](auto& e) { return e.second == x; });
      };
      while (taken(c)) c = kSpare[random.range(0, 3)];
      colorsDict[i + 2] = c;
    }
  }

  int total = 0;
  switch (*p.mode) {
    case TargetType::Top: total = 6; break;
    case TargetType::Round: total = 1; break;
    case TargetType::RescuePets: total = p.cubs; break;
  }
  SetTotalTargetCount(total);
}

bool LevelData::LoadLevel(int level) {
  loadError.clear();
  auto file = fetch(level);
  if (!file) {
    spdlog::error("{}", loadError);
    return false;
  }
  try {
    ProcesDataFromString(file->first, file->second);
  } catch (const LevelFileError& e) {
    loadError = e.what();
    spdlog::error("{}", loadError);
    return false;
  }
  return true;
}

void LevelData::ProcesDataFromString(const std::string& text, const std::string& origin) {
  std::optional<TargetType> mode;
  forEachLine(text, [&](std::string_view s, int number) {
    if (!startsWith(s, "MODE ")) return;
    const Line line{origin, number};
    int v = line.parseInt(s.substr(4));
    if (v < 0 || v > 2) line.fail("MODE " + std::to_string(v) + " is not a mode (0 Top, 1 Round, 2 RescuePets)");
    mode = static_cast<TargetType>(v);
  });
  colorsDict.clear();
  if (mode) SetTarget(*mode);
}

TargetType LevelData::GetTargetOnLevel(int level) {
  LoadLevel(level);
  return GetTarget();
}

void LevelData::SetTarget(TargetType type) { targetManager = std::make_unique<TargetManager>(type); }

TargetType LevelData::GetTarget() const { return targetManager ? targetManager->GetTarget() : TargetType::Top; }

bool LevelData::IsTargetCubs() const { return targetManager && targetManager->GetTarget() == TargetType::RescuePets; }

int LevelData::GetTargetCount() const { return targetManager ? targetManager->GetTargetCount() : 0; }

int LevelData::GetTotalTargetCount() const { return targetManager ? targetManager->GetTotalTargetCount() : 0; }

void LevelData::AddTargetCount(int inc) {
  if (targetManager) targetManager->AddTargetCount(inc);
}

void LevelData::SetTotalTargetCount(int n) {
  if (targetManager) targetManager->SetTotalTargetCount(n);
}

bool LevelData::CheckTargetComplete() const {
  bool done = targetManager && targetManager->CheckTargetComplete();
  const mainscript* main = mainscript::of(engine_).Instance;
  return done && main && main->stars > 0;
}
