/*
 * Finds one installed font file and hands out SDL_ttf faces from it. Nothing is looked up until
 * the first font() call; locate() then picks the file, and one face per boldness is opened and
 * resized in place. Callers therefore share a face, and a request for another size changes it
 * under those who kept the pointer. A failed lookup or open is remembered and not tried again.
 */
#include "engine/ui/FontCache.h"

#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>

#include "engine/render/Service.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

std::string lower(std::string s) {
  // Taken as unsigned char because tolower() is undefined for negative values, which UTF-8 bytes
  // can be where char is signed.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

struct Match {
  std::filesystem::path file;
  int index = 0;
  std::string family;
};

// The installed face of a family; fontconfig always answers something, so the answer's family
// must be the one asked for.
std::optional<Match> matchFamily(const char* family) {
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(family));
  if (!pat) return std::nullopt;
  // Both substitutions must be applied to the pattern before FcFontMatch().
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  FcPattern* found = FcFontMatch(nullptr, pat, &result);
  FcPatternDestroy(pat);
  if (!found) return std::nullopt;
  std::optional<Match> out;
  FcChar8* file = nullptr;
  bool familyOk = false;
  FcChar8* fam = nullptr;
  // A font can carry several family names, so each is compared, ignoring case.
  for (int i = 0; FcPatternGetString(found, FC_FAMILY, i, &fam) == FcResultMatch; ++i)
    if (lower(reinterpret_cast<const char*>(fam)) == lower(family)) familyOk = true;
  if (familyOk && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) {
    // The face's position within a collection file; stays 0 if the pattern gives none.
    int index = 0;
    FcPatternGetInteger(found, FC_INDEX, 0, &index);
    // The strings belong to the found pattern, so they are copied out before it is destroyed.
    out = Match{reinterpret_cast<const char*>(file), index, family};
  }
  FcPatternDestroy(found);
  return out;
}

}  // namespace

FontCache& FontCache::of(Engine& engine) { return service<FontCache>(engine); }

FontCache::FontCache() {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) spdlog::error("text drawing is off: SDL_ttf does not start: {}", TTF_GetError());
}

// Faces must be closed before TTF_Quit(), which is called only to match a successful TTF_Init().
FontCache::~FontCache() {
  for (auto& [bold, face] : faces_)
    if (face.font) TTF_CloseFont(face.font);
  faces_.clear();
  if (ttfReady_) TTF_Quit();
}

bool FontCache::locate() {
  if (located_ || failed_) return located_;
  // Tried in order of preference; the first family installed is used.
  for (const char* family : {"WenQuanYi Micro Hei", "DejaVu Sans"}) {
    if (auto m = matchFamily(family)) {
      file_ = m->file;
      faceIndex_ = m->index;
      family_ = m->family;
      located_ = true;
      if (family_ != "WenQuanYi Micro Hei")
        spdlog::warn("WenQuanYi Micro Hei is not installed; texts use {} (Chinese may not draw)", family_);
      return true;
    }
  }
  failed_ = true;
  spdlog::error("no font for texts: neither WenQuanYi Micro Hei nor DejaVu Sans is installed");
  return false;
}

TTF_Font* FontCache::font(int pixelSize, bool bold) {
  if (!ttfReady_ || !locate()) return nullptr;
  // A size of 0 becomes 1 and 2000 becomes 512.
  pixelSize = std::clamp(pixelSize, 1, 512);
  auto it = faces_.find(bold);
  if (it == faces_.end()) {
    TTF_Font* f = TTF_OpenFontIndex(file_.string().c_str(), pixelSize, faceIndex_);
    if (!f) {
      spdlog::error("cannot open the font {}: {}", file_.string(), TTF_GetError());
    } else {
      TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
      // Bold is a style set on the same font file, and it stays on the face, which is why each
      // boldness has its own.
      if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    }
    // Stored even when opening failed: the null face keeps later calls from trying and logging
    // again.
    it = faces_.emplace(bold, Face{f, pixelSize}).first;
  }
  Face& face = it->second;
  if (face.font && face.size != pixelSize) {
    if (TTF_SetFontSize(face.font, pixelSize) != 0) {
      spdlog::error("cannot size the font {} to {}: {}", file_.string(), pixelSize, TTF_GetError());
      // The recorded size is left as it was, so the next call at this size tries again.
      return nullptr;
    }
    face.size = pixelSize;
  }
  return face.font;
}

std::vector<char32_t> FontCache::missingGlyphs(std::string_view utf8) {
  std::vector<char32_t> out;
  // Any size would do, as glyph coverage does not depend on it, but this call may resize the
  // shared regular face.
  TTF_Font* f = font(24);
  auto cps = decodeUtf8(utf8);
  // Text that cannot be decoded is reported as a single U+FFFD.
  if (!cps) return {0xFFFD};
  for (char32_t c : *cps) {
    if (c == '\n' || c == '\r') continue;
    // Without a font every code point counts as missing. Repeated characters are listed each time
    // they occur.
    if (!f || !TTF_GlyphIsProvided32(f, Uint32(c))) out.push_back(c);
  }
  return out;
}

}  // namespace engine
