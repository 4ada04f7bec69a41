#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "core/GameSettings.h"
#include "core/Texts.h"
#include "engine/Resources.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"
#include "tests/app/ClientConfig.h"
#include "tests/app/RunPellaro.h"
#include "tests/server/ServerProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

// What the autoplay meets on its way, in English and in Portuguese: every screen, window and
// tip it reaches, as the scene dumps show them, reads in the language's own script, every
// text of the tables in that language, and no label runs out of its box or of the picture it
// is drawn on with the real font.

namespace {

// Labels that show what a player or a server wrote (names, e-mail addresses) and the desktop
// host's own screens, which stand in for the phone's.
bool someonesOwnText(const std::string& path) {
  for (const char* end : {"/userName", "/lbName", "/TopuserName", "/emailInput/Text"})
    if (path.ends_with(end)) return true;
  return path.starts_with("HostScreens/");
}

// The amounts that rise out of the top bar's balance float over it by design.
bool floatsOverItsPanel(const std::string& path) { return path.find("/TopCashUI/") != std::string::npos; }

// Han, kana, hangul and the full-width punctuation that goes with them.
bool eastAsian(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

struct Box {
  float x = 0, y = 0, w = 0, h = 0;  // screen pixels, y down
  bool holds(const Box& b, float slack) const {
    return b.x >= x - slack && b.y >= y - slack && b.x + b.w <= x + w + slack && b.y + b.h <= y + h + slack;
  }
};

struct Seen {
  std::string text, path;
  nlohmann::json font;
  std::optional<Box> rect;    // the label's own rectangle on the screen
  std::optional<Box> panel;   // the picture it is drawn on (see panelOf)
  std::string panelPath;
};

std::optional<Box> rectOf(const nlohmann::json& o) {
  if (!o.contains("rect") || !o["rect"].is_array() || o["rect"].size() != 4) return std::nullopt;
  return Box{o["rect"][0], o["rect"][1], o["rect"][2], o["rect"][3]};
}

// The picture a label is drawn on: its nearest ancestor with an image whose rectangle holds the
// label's centre (a caption beside an icon belongs to what holds them both).
void panelOf(Seen& s, const std::map<std::string, const nlohmann::json*>& byPath) {
  if (!s.rect) return;
  const float cx = s.rect->x + s.rect->w / 2, cy = s.rect->y + s.rect->h / 2;
  for (std::string at = s.path; at.find('/') != std::string::npos;) {
    at = at.substr(0, at.rfind('/'));
    auto it = byPath.find(at);
    if (it == byPath.end()) continue;
    const nlohmann::json& o = *it->second;
    const std::optional<Box> r = rectOf(o);
    const auto& kinds = o["components"];
    if (!r || std::find(kinds.begin(), kinds.end(), "Image") == kinds.end()) continue;
    if (cx < r->x || cy < r->y || cx > r->x + r->w || cy > r->y + r->h) continue;
    s.panel = r;
    s.panelPath = at;
    return;
  }
}

// Every label text of every line, once per path and text.
std::vector<Seen> labelsOf(const std::filesystem::path& dumps) {
  std::vector<Seen> seen;
  std::set<std::pair<std::string, std::string>> once;
  std::ifstream in(dumps);
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json d = nlohmann::json::parse(line, nullptr, false);
    if (!d.is_object()) continue;
    std::map<std::string, const nlohmann::json*> byPath;
    for (const auto& o : d["objects"]) byPath[o["path"].get<std::string>()] = &o;
    for (const auto& o : d["objects"]) {
      if (!o.contains("text") || o["text"].get<std::string>().empty()) continue;
      const std::string path = o["path"], text = o["text"];
      if (!once.emplace(path, text).second) continue;
      Seen s{text, path, o["font"], rectOf(o), std::nullopt, {}};
      panelOf(s, byPath);
      seen.push_back(std::move(s));
    }
  }
  return seen;
}

// The text's lines as the renderer breaks them, against the label's own box: a line wider than
// the box, or lines taller than it, overflow. A pixel of slack for rounding. Then the text as
// drawn (placed in its box by its anchor, at the box's scale on the screen) against the picture
// it sits on: a text that runs out of its panel, button or toast overflows too.
std::string overflow(engine::FontCache& fonts, const Seen& s) {
  const nlohmann::json& f = s.font;
  TTF_Font* font = fonts.font(f["size"], f["bold"]);
  if (!font) return "no font";
  const float width = f["box"][0], height = f["box"][1];
  const auto spans = engine::parseRichText(s.text, engine::Color{}, f["rich"]);
  const auto lines = engine::layoutText(spans, f["wrap"] ? width : 0, [font](std::string_view piece) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font, std::string(piece).c_str(), &w, &h);
    return float(w);
  });
  float widest = 0;
  for (const auto& l : lines) widest = std::max(widest, l.width);
  const float block = float(lines.size() - 1) * float(TTF_FontLineSkip(font)) * f["spacing"].get<float>() +
                      float(TTF_FontHeight(font));
  if (widest > width + 1) return fmt::format("{:.0f} px wide in a box of {:.0f}", widest, width);
  if (block > height + 1) return fmt::format("{} lines, {:.0f} px high in a box of {:.0f}", lines.size(), block, height);
  if (!s.rect || !s.panel || width <= 0 || height <= 0 || floatsOverItsPanel(s.path)) return "";
  const int align = f.value("align", 4);
  const float sx = s.rect->w / width, sy = s.rect->h / height;
  const float w = std::min(widest, width) * sx, h = std::min(block, height) * sy;
  const float x = s.rect->x + (s.rect->w - w) * float(align % 3) / 2.f;
  const float y = s.rect->y + (s.rect->h - h) * float(align / 3) / 2.f;
  if (!s.panel->holds(Box{x, y, w, h}, 2))
    return fmt::format("the text ({:.0f},{:.0f} {:.0f}x{:.0f}) runs out of {} ({:.0f},{:.0f} {:.0f}x{:.0f})", x, y, w, h,
                       s.panelPath, s.panel->x, s.panel->y, s.panel->w, s.panel->h);
  return "";
}

// A table text in English where the player reads Portuguese.
std::map<std::string, std::string> englishRows() {
  TestEngine eng;
  Texts& texts = Texts::of(*eng);
  texts.loading_jsonData(engine::Resources(PELLARO_SOURCE_RESOURCES));
  std::map<std::string, std::string> rows;
  for (const auto* table : {&texts.SystemLanguageDataList, &texts.SystemNewsDataList})
    for (const TextRow& row : *table)
      if (row.en != row.pt) rows.emplace(row.en, row.pt);
  return rows;
}

// The desktop's language for the game runs of a test: the host reports LC_ALL first.
class LocaleOfRun {
 public:
  explicit LocaleOfRun(const std::string& locale) {
    if (const char* v = std::getenv("LC_ALL")) before_ = v;
    setenv("LC_ALL", (locale + ".UTF-8").c_str(), 1);
  }
  ~LocaleOfRun() { before_ ? (void)setenv("LC_ALL", before_->c_str(), 1) : (void)unsetenv("LC_ALL"); }
  LocaleOfRun(const LocaleOfRun&) = delete;
  LocaleOfRun& operator=(const LocaleOfRun&) = delete;

 private:
  std::optional<std::string> before_;
};

void checkRun(const char* locale) {
  ServerProcess server;
  TempDir data, config, out;
  const auto dumps = out.path() / "screens.jsonl";
  LocaleOfRun language(locale);
  Outcome r = pellaro("--headless --autoplay --host-video success --frames 12000 --now '2026-03-02 10:00:00' --config " +
                      quoted(clientConfig(server, config.path())) + " --dump-screens " + quoted(dumps) + " " + dirArg(data));
  ASSERT_EQ(r.status, 0) << r.out;
  const std::vector<Seen> seen = labelsOf(dumps);
  std::set<std::string> windows;
  for (const Seen& s : seen) windows.insert(s.path.substr(0, s.path.find('/', s.path.find('/') + 1)));
  // The run went through the level, its popups, the top bar's features and the tips.
  for (const char* w : {"Canvas/newPlayer_RedPackWindow", "Canvas/cashWindow", "Canvas/signinWindow",
                        "Canvas/ClickRewardWindow", "Canvas/NewPlayerGift", "Canvas/commonTipsWindow",
                        "CanvasWorking/WorkWindows", "HUD/TopBar"})
    EXPECT_TRUE(windows.count(w)) << locale << " never showed " << w;

  const bool portuguese = std::string(locale).starts_with("pt");
  const auto english = portuguese ? englishRows() : std::map<std::string, std::string>{};
  engine::FontCache fonts;
  for (const Seen& s : seen) {
    if (someonesOwnText(s.path)) continue;
    for (char32_t c : engine::decodeUtf8(s.text).value_or(std::vector<char32_t>{}))
      if (eastAsian(c)) {
        ADD_FAILURE() << locale << " " << s.path << ": \"" << s.text << "\" is not in the language's script";
        break;
      }
    if (auto it = english.find(s.text); it != english.end())
      ADD_FAILURE() << locale << " " << s.path << ": \"" << s.text << "\" is English (the row reads \"" << it->second << "\")";
    if (const std::string why = overflow(fonts, s); !why.empty())
      ADD_FAILURE() << locale << " " << s.path << ": \"" << s.text << "\" overflows its label: " << why;
  }
}

TEST(TextsApp, WhatTheAutoplayMeetsInEnglishReadsInItsScriptAndFitsItsLabels) { checkRun("en_US"); }

TEST(TextsApp, WhatTheAutoplayMeetsInPortugueseIsPortugueseAndFitsItsLabels) { checkRun("pt_BR"); }

}  // namespace
