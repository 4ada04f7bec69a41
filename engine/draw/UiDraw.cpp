/*
 * Turns UI images and texts into painter calls. image() fits the picture to the element's
 * rectangle and draws it sliced, partly filled or whole; text() takes its line breaks from a cache
 * of layouts and places one texture per run. Rectangles have y upwards while picture rows count
 * downwards, so vertical positions are flipped between the two. endFrame() must follow each
 * frame's drawing, as it advances the clock by which unused layouts are dropped.
 */
#include "engine/draw/UiDraw.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/PictureCache.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Spans in the element's own colour carry this marker; tag colours are absolute.
constexpr Color kBaseColor{-1, -1, -1, -1};

// A tag colour keeps its own red, green and blue but fades with the element: alpha 0.5 on a base
// of 0.5 gives 0.25.
Color resolve(Color span, Color base) {
  if (span == kBaseColor) return base;
  return {span.r, span.g, span.b, span.a * base.a};
}

// Counted in endFrame() calls, about three seconds at 60 frames a second.
constexpr int64_t kLayoutKeepFrames = 180;

// The boundary point of the unit square centred at 0 in direction angle (degrees).
Vec2 squareEdge(float degrees) {
  // The direction is stretched until its longer side is 0.5: 0 degrees gives (0.5, 0) and 45
  // degrees gives the corner (0.5, 0.5).
  float r = degrees * kDeg2Rad;
  Vec2 d{std::cos(r), std::sin(r)};
  float m = std::max(std::fabs(d.x), std::fabs(d.y));
  return d * (0.5f / m);
}

}  // namespace

void UiDraw::image(const Image& img, const Camera& cam) {
  Rect r = img.rectTransform().rect();
  if (r.width <= 0 || r.height <= 0) return;
  Affine a = Affine::of(img.transform(), cam);
  Color c = img.drawColor();
  // An image without a sprite, or with one that is not found, is drawn as a plain area in its
  // colour.
  const Picture* pic = img.sprite.empty() ? nullptr : pictures_.find(img.sprite);
  SDL_Texture* tex = pic ? textures_.picture(*pic) : textures_.white();
  if (!tex) return;
  int pw = pic ? pic->width : 4, ph = pic ? pic->height : 4;

  if (img.preserveAspect && pic && img.type != Image::Type::Sliced) {
    // A 50 x 50 picture in a 200 x 100 element gets k = min(4, 2) = 2 and is drawn 100 x 100 in
    // the middle.
    float k = std::min(r.width / float(pw), r.height / float(ph));
    Vec2 c0 = r.center();
    r = {c0.x - pw * k * 0.5f, c0.y - ph * k * 0.5f, pw * k, ph * k};
  }

  if (img.type == Image::Type::Sliced && pic && !pic->info.border.empty()) {
    const Border& b = pic->info.border;
    // Brings borders from picture pixels to element units. At 100 pixels per unit, a picture
    // listed as 200 wide but loaded at 100 gets k = 2, so a 10 pixel border is 20 units wide.
    float k = 100.f / pic->info.pixelsPerUnit * (pic->info.width > 0 ? float(pic->info.width) / float(pw) : 1.f);
    float l = b.left * k, rt = b.right * k, bo = b.bottom * k, tp = b.top * k;
    // Borders shrink together when the element is smaller than they are.
    float sx = (l + rt) > r.width ? r.width / (l + rt) : 1.f;
    float sy = (bo + tp) > r.height ? r.height / (bo + tp) : 1.f;
    l *= sx; rt *= sx; bo *= sy; tp *= sy;
    float xs[4] = {r.x, r.x + l, r.x + r.width - rt, r.x + r.width};
    float ys[4] = {r.y, r.y + bo, r.y + r.height - tp, r.y + r.height};
    int us[4] = {0, int(b.left), pw - int(b.right), pw};
    int vs[4] = {ph, ph - int(b.bottom), int(b.top), 0};  // picture rows, top-down
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        // Row j = 0 is the bottom of the element and takes the picture's last rows, from vs[1] to
        // vs[0].
        Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
        int sw = us[i + 1] - us[i], sh = vs[j] - vs[j + 1];
        // A side without a border, or borders that have used up the middle, leave cells with no
        // area.
        if (cell.width <= 0.01f || cell.height <= 0.01f || sw <= 0 || sh <= 0) continue;
        painter_.draw(tex, us[i], vs[j + 1], sw, sh, cell, a, c);
      }
    return;
  }

  if (img.type == Image::Type::Filled) {
    float f = img.fillAmount();
    if (f <= 0) return;
    if (img.fillMethod == Image::FillMethod::Horizontal) {
      bool fromRight = img.fillOrigin == Image::Right;
      float w = r.width * f;
      // The picture is cropped, not squeezed: at 0.25 a 100 pixel wide picture shows 25 columns on
      // a quarter of the width. At least one column is kept for very small amounts.
      int sw = std::max(1, int(std::lround(pw * f)));
      Rect part{fromRight ? r.x + r.width - w : r.x, r.y, w, r.height};
      painter_.draw(tex, fromRight ? pw - sw : 0, 0, sw, ph, part, a, c);
      return;
    }
    if (img.fillMethod == Image::FillMethod::Vertical) {
      bool fromTop = img.fillOrigin == Image::Top;
      float h = r.height * f;
      int sh = std::max(1, int(std::lround(ph * f)));
      Rect part{r.x, fromTop ? r.y + r.height - h : r.y, r.width, h};
      // Picture row 0 is the top, so filling from the top starts there and filling from the bottom
      // takes the last rows.
      painter_.draw(tex, 0, fromTop ? 0 : ph - sh, pw, sh, part, a, c);
      return;
    }
    // A full radial fill needs no fan and goes on to the plain draw at the end.
    if (f < 1) {
      // Radial: a fan from the centre over the swept angle, with the square's corners in it.
      static constexpr float kStart[4] = {-90, 0, 90, 180};
      // Angles grow counterclockwise from the right, so origins 0 to 3 begin at the bottom, right,
      // top and left.
      float a0 = kStart[std::clamp(img.fillOrigin, 0, 3)];
      float sweep = 360.f * f * (img.fillClockwise ? -1.f : 1.f);
      std::vector<float> angles{a0};
      for (float corner : {45.f, 135.f, 225.f, 315.f}) {
        // Corners strictly inside the sweep, in sweep order.
        float d = std::fmod(corner - a0 + 720.f, 360.f);
        // `d` is the distance from the start in the direction of the sweep. For a clockwise half
        // from the top (a0 = 90), corners 45 and 315 lie at 45 and 135 and are kept; the points
        // become 90, 45, -45 and -90. Without its corners the fan would cut straight across them.
        if (img.fillClockwise) d = std::fmod(360.f - d, 360.f);
        if (d > 0 && d < std::fabs(sweep)) angles.push_back(a0 + (img.fillClockwise ? -d : d));
      }
      angles.push_back(a0 + sweep);
      // Only the corners are sorted; the start and end angles keep their places at the two ends.
      std::sort(angles.begin() + 1, angles.end() - 1, [&](float x, float y) {
        return img.fillClockwise ? x > y : x < y;
      });
      std::vector<Vec2> local{r.center()}, uv{{0.5f, 0.5f}};
      for (float ang : angles) {
        Vec2 e = squareEdge(ang);  // -0.5..0.5
        local.push_back({r.x + (e.x + 0.5f) * r.width, r.y + (e.y + 0.5f) * r.height});
        uv.push_back({e.x + 0.5f, 0.5f - e.y});
      }
      SDL_SetTextureColorMod(tex, 255, 255, 255);
      painter_.fan(tex, local, uv, a, c);
      return;
    }
  }
  painter_.draw(tex, 0, 0, 0, 0, r, a, c);
}

// Returns a pointer into the cache, to be used before endFrame() may drop the entry; null when
// there is no font.
const UiDraw::Layout* UiDraw::layout(const Text& txt, float width) {
  TTF_Font* font = fonts_.font(txt.fontSize, txt.bold);
  if (!font) return nullptr;
  // Holds everything the layout depends on, such as "24bR300|1.000000|text". Width counts only
  // when wrapping, rounded to whole units, and the text comes last so that its characters cannot
  // be taken for another field.
  std::string key = std::to_string(txt.fontSize) + (txt.bold ? "b" : "r") + (txt.richText ? "R" : "P") +
                    (txt.wrap ? std::to_string(int(std::lround(width))) : std::string("-")) + '|' +
                    std::to_string(txt.lineSpacing) + '|' + txt.text;
  auto it = layouts_.find(key);
  if (it != layouts_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  Layout l;
  auto spans = parseRichText(txt.text, kBaseColor, txt.richText);
  l.lines = layoutText(spans, txt.wrap ? width : 0, [font](std::string_view s) {
    int w = 0, h = 0;
    // SDL_ttf wants a terminated string, which a string_view does not promise.
    std::string str(s);
    TTF_SizeUTF8(font, str.c_str(), &w, &h);
    return float(w);
  });
  l.fontHeight = float(TTF_FontHeight(font));
  l.lineHeight = float(TTF_FontLineSkip(font)) * txt.lineSpacing;
  l.lastUsed = frame_;
  return &(layouts_[key] = std::move(l));
}

int UiDraw::text(const Text& txt, const Camera& cam) {
  if (txt.text.empty() || txt.fontSize <= 0) return 0;
  Rect r = txt.rectTransform().rect();
  const Layout* l = layout(txt, r.width);
  if (!l || l->lines.empty()) return 0;
  TTF_Font* font = fonts_.font(txt.fontSize, txt.bold);
  Affine a = Affine::of(txt.transform(), cam);
  Color base = txt.drawColor();
  const std::string fontKey = std::to_string(txt.fontSize) + (txt.bold ? "b" : "r");

  const int n = int(l->lines.size());
  // Three lines with a line height of 30 and a font height of 28 make a block of 2 * 30 + 28 = 88.
  float block = (n - 1) * l->lineHeight + l->fontHeight;
  float top;
  switch (txt.alignment) {
    case TextAnchor::UpperLeft: case TextAnchor::UpperCenter: case TextAnchor::UpperRight:
      top = r.y + r.height; break;
    case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight:
      top = r.y + block; break;
    default: top = r.center().y + block * 0.5f; break;
  }
  // Relies on TextAnchor listing left, centre and right in turn for each row.
  int column = int(txt.alignment) % 3;  // left, centre, right
  int runs = 0;
  // The outlines of all lines are drawn before any fill, so no outline covers a neighbouring
  // letter. Outlined runs therefore count twice in the result.
  for (int pass = txt.outlineWidth > 0 ? 0 : 1; pass < 2; ++pass) {
    const int outline = pass == 0 ? txt.outlineWidth : 0;
    for (int i = 0; i < n; ++i) {
      const TextLine& line = l->lines[size_t(i)];
      float lineTop = top - i * l->lineHeight;
      float left = column == 0 ? r.x : column == 1 ? r.center().x - line.width * 0.5f : r.x + r.width - line.width;
      for (const auto& run : line.runs) {
        const auto* t = textures_.text(font, fontKey, run.text, outline);
        if (!t || !t->texture) continue;
        // The outlined texture has a margin on each side, so it is moved left and up by the
        // outline width to sit behind the fill.
        Rect place{left + run.x - outline, lineTop - t->height + outline, float(t->width), float(t->height)};
        Color c = outline > 0 ? Color{txt.outlineColor.r, txt.outlineColor.g, txt.outlineColor.b,
                                      txt.outlineColor.a * base.a}
                              : resolve(run.color, base);
        painter_.draw(t->texture, 0, 0, 0, 0, place, a, c);
        ++runs;
      }
    }
  }
  return runs;
}

void UiDraw::endFrame() {
  ++frame_;
  // A layout last used in frame 10 is dropped when the counter reaches 191, the first difference
  // above 180.
  for (auto it = layouts_.begin(); it != layouts_.end();)
    it = frame_ - it->second.lastUsed > kLayoutKeepFrames ? layouts_.erase(it) : std::next(it);
}

}  // namespace engine
