#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Engine;

// The UI's font face, found through fontconfig: WenQuanYi Micro Hei (Latin, Portuguese and CJK
// in one face), else DejaVu Sans. Opened once per style and sized on each use: a face per size
// costs FreeType and HarfBuzz tables apiece, while the drawn texts keep their own textures.
class FontCache : public Component {
 public:
  static FontCache& of(Engine& engine);
  FontCache();
  ~FontCache() override;

  // Null (logged once) when no face could be found or opened. Valid at that size until the next
  // call: use it at once.
  TTF_Font* font(int pixelSize, bool bold = false);
  const std::string& family() const { return family_; }
  const std::filesystem::path& file() const { return file_; }
  // Code points of UTF-8 text that the face has no glyph for (line breaks are not counted).
  std::vector<char32_t> missingGlyphs(std::string_view utf8);

 private:
  bool locate();
  bool ttfReady_ = false;
  bool located_ = false, failed_ = false;
  std::filesystem::path file_;
  long faceIndex_ = 0;
  std::string family_;
  struct Face {
    TTF_Font* font = nullptr;
    int size = 0;
  };
  std::map<bool, Face> faces_;  // by boldness
};

}  // namespace engine
