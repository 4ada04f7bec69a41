/*
 * Draws UI images and texts through a painter, and keeps laid-out text lines in a map keyed by
 * string, with a frame counter beside it.
 */
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Camera;
class FontCache;
class Image;
class PictureCache;
class Text;

// Draws UI images (simple, sliced, filled) and texts.
class UiDraw {
 public:
  UiDraw(Painter& painter, TextureCache& textures, PictureCache& pictures, FontCache& fonts)
      : painter_(painter), textures_(textures), pictures_(pictures), fonts_(fonts) {}

  void image(const Image& img, const Camera& cam);
  // Returns the number of text runs drawn.
  int text(const Text& txt, const Camera& cam);
  void endFrame();

 private:
  struct Layout {
    std::vector<TextLine> lines;
    float lineHeight = 0, fontHeight = 0;
    int64_t lastUsed = 0;
  };
  const Layout* layout(const Text& txt, float width);

  // These four are references taken in the constructor and not owned here, so the objects behind
  // them must outlive this one.
  Painter& painter_;
  TextureCache& textures_;
  PictureCache& pictures_;
  FontCache& fonts_;
  std::unordered_map<std::string, Layout> layouts_;
  int64_t frame_ = 0;
};

}  // namespace engine
