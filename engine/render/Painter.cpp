/*
 * Records a frame's drawing as a list of calls and replays it later through SDL, whole or inside a
 * set of boxes. Painter::begin clears the recording, draw and fan append to it, and submit replays
 * it in order before swapping it into drawn_. TextureCache makes and keeps the textures, including
 * copies already stretched to their final size for unrotated draws that scale. Calls hold raw
 * texture pointers, so a texture has to live until its call is replayed.
 */
#include "engine/render/Painter.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/render/Picture.h"
#include "engine/render/PictureCache.h"

namespace engine {
namespace {

// Clamping first keeps the value inside 0..255 for the cast, and the added half rounds instead of
// truncating: 0.5 becomes 127.5 + 0.5 = 128, and 1.7 becomes 255.
Uint8 byte(float v) { return Uint8(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// Marks textures without a transparent pixel: drawn at full alpha they are copied, not blended,
// which a software renderer does many times faster (a full-screen background, for one).
char opaqueMark;

// A streaming texture can be locked to read its pixels back (a software renderer's are its own).
SDL_Texture* upload(SDL_Renderer* r, const Bitmap& b, bool readable = false) {
  if (b.empty()) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32,
                                     readable ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, b.width(),
                                     b.height());
  if (!t) {
    spdlog::error("cannot make a texture {}x{}: {}", b.width(), b.height(), SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(t, nullptr, b.bytes().data(), b.width() * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  bool opaque = true;
  for (size_t i = 3; i < b.bytes().size() && opaque; i += 4) opaque = b.bytes()[i] == 255;
  if (opaque) SDL_SetTextureUserData(t, &opaqueMark);
  return t;
}

constexpr int64_t kTextKeepFrames = 180;
// A stretch serves every frame the picture keeps its size; one of a size that passed (a pulse,
// a pop) goes at once, or popping bubbles would pile up copies. The last drawn frame's stay.
constexpr int64_t kStretchKeepFrames = 1;

// The colour of every pixel, when they are all alike.
std::optional<uint32_t> oneColour(const Bitmap& b) {
  const uint8_t* p = b.bytes().data();
  const size_t n = b.bytes().size();
  if (n < 4) return std::nullopt;
  for (size_t i = 4; i < n; i += 4)
    if (std::memcmp(p, p + i, 4) != 0) return std::nullopt;
  uint32_t c;
  std::memcpy(&c, p, 4);
  return c;
}

// Whether each row's pixels are all alike.
bool rowsOfOneColour(const Bitmap& b) {
  const uint8_t* p = b.bytes().data();
  const size_t row = size_t(b.width()) * 4;
  for (int y = 0; y < b.height(); ++y, p += row)
    for (size_t i = 4; i < row; i += 4)
      if (std::memcmp(p, p + i, 4) != 0) return false;
  return true;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* r, PictureCache& pictures) : renderer_(r), source_(pictures) {
  SDL_RendererInfo info{};
  software_ = r && SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

TextureCache::~TextureCache() {
  for (auto& [k, p] : pictures_)
    if (p.texture) SDL_DestroyTexture(p.texture);
  for (auto& [k, t] : texts_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  if (white_) SDL_DestroyTexture(white_);
  // A shared stretch borrows its texture from tiles_, which is freed below; destroying it here too
  // would free it twice.
  for (auto& [k, s] : stretches_)
    if (!s.shared) SDL_DestroyTexture(s.texture);
  for (auto& [k, t] : tiles_)
    if (t) SDL_DestroyTexture(t);
}

// Serves the cached texture while the Picture's name, address and version match, and otherwise
// uploads again. A failed upload leaves a null texture in the entry, which counts as a miss, so
// the next call retries.
SDL_Texture* TextureCache::picture(const Picture& p) {
  auto& entry = pictures_[p.name];
  if (entry.texture && entry.picture == &p && entry.version == p.version) return entry.texture;
  // Stretches and madeFrom_ are keyed by the texture's address, which may be handed out again for
  // a new texture, so both are cleaned before it is destroyed.
  if (entry.texture) {
    dropStretchesOf(entry.texture);
    madeFrom_.erase(entry.texture);
    SDL_DestroyTexture(entry.texture);
  }
  entry.texture = upload(renderer_, source_.pixels(p), software_);
  if (entry.texture) {
    madeFrom_[entry.texture] = &p;
    // With a software renderer stretched() normally locks and reads the texture itself rather than
    // the source. This has to follow the upload, which still reads the source pixels.
    if (software_) source_.letGo(p);
  }
  ++generation_;
  entry.picture = &p;
  entry.version = p.version;
  return entry.texture;
}

SDL_Texture* TextureCache::white() {
  if (!white_) {
    whitePixels_ = Bitmap(4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) whitePixels_.setPixel(x, y, Color::white());
    white_ = upload(renderer_, whitePixels_, software_);
    // The null value tells stretched() that the pixels are whitePixels_ and not those of a
    // Picture.
    if (white_) madeFrom_[white_] = nullptr;
    ++generation_;
  }
  return white_;
}

// Text is rendered in white and tinted at draw time, so one texture serves any colour. A string
// that fails to render is cached too, with a null texture, and is not retried until it ages out.
// The returned pointer stays good until endFrame erases the entry, since an unordered_map does not
// move its elements.
const TextureCache::TextTexture* TextureCache::text(TTF_Font* font, const std::string& fontKey,
                                                     const std::string& utf8, int outline) {
  if (!font || utf8.empty()) return nullptr;
  std::string key = fontKey + '|' + std::to_string(outline) + '|' + utf8;
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  // The outline is a setting of the font itself, so it is put back to 0 for the next caller that
  // wants plain text.
  if (outline > 0) TTF_SetFontOutline(font, outline);
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (outline > 0) TTF_SetFontOutline(font, 0);
  TextTexture t;
  t.lastUsed = frame_;
  ++generation_;
  if (s) {
    t.texture = SDL_CreateTextureFromSurface(renderer_, s);
    t.width = s->w;
    t.height = s->h;
    SDL_FreeSurface(s);
    if (t.texture) {
      SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    }
  }
  return &(texts_[key] = t);
}

std::size_t TextureCache::StretchHash::operator()(const Stretch& s) const {
  std::size_t h = std::hash<const void*>()(s.from);
  for (int v : {s.src[0], s.src[1], s.src[2], s.src[3], s.w, s.h}) h = h * 1000003u ^ std::size_t(v);
  return h;
}

// Scales the src part to w x h on the CPU once and then serves it from stretches_. Textures not in
// madeFrom_, such as those of text(), and sizes of zero give an empty result. The texture may be
// smaller than asked: then tileW and tileH are set and the caller repeats it to cover w x h.
TextureCache::Stretched TextureCache::stretched(SDL_Texture* from, const int src[4], int w, int h) {
  const auto made = madeFrom_.find(from);
  if (made == madeFrom_.end() || w <= 0 || h <= 0) return {};
  const Stretch key{from, {src[0], src[1], src[2], src[3]}, w, h};
  if (auto it = stretches_.find(key); it != stretches_.end()) {
    it->second.lastUsed = frame_;
    return it->second;
  }
  // SDL wants writable pixels for any surface; the stretch only reads these.
  void* data = nullptr;
  int pitch = 0, fw = 0, fh = 0;
  const bool locked = software_ && SDL_LockTexture(from, nullptr, &data, &pitch) == 0;
  if (locked) {
    SDL_QueryTexture(from, nullptr, nullptr, &fw, &fh);
  } else {
    const Bitmap& b = made->second ? source_.pixels(*made->second) : whitePixels_;
    data = const_cast<uint8_t*>(b.bytes().data());
    pitch = b.width() * 4, fw = b.width(), fh = b.height();
  }
  // This surface wraps data without copying it, so the texture stays locked until the stretch is
  // done and the surface freed.
  SDL_Surface* whole = fw > 0 && fh > 0
                           ? SDL_CreateRGBSurfaceWithFormatFrom(data, fw, fh, 32, pitch, SDL_PIXELFORMAT_RGBA32)
                           : nullptr;
  Bitmap out(w, h);
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(out.bytes().data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  const SDL_Rect part{src[0], src[1], src[2], src[3]};
  const bool ok = whole && to && SDL_SoftStretchLinear(whole, &part, to, nullptr) == 0;
  if (whole) SDL_FreeSurface(whole);
  if (locked) SDL_UnlockTexture(from);
  if (to) SDL_FreeSurface(to);
  if (!ok) return {};
  // A part of one colour stretches to that colour (a dim); one whose rows are each of one
  // colour (a panel's fill, a vertical gradient) to rows of one colour.
  if (std::optional<uint32_t> colour = oneColour(out); colour && int64_t(w) * h > int64_t(kTile) * kTile)
    return stretches_[key] = {tile(*colour), frame_, kTile, kTile, true};
  // kStrip columns hold everything such a picture shows, so the rest of the width need not be
  // uploaded. Images up to twice that wide are kept whole.
  if (w > 2 * kStrip && rowsOfOneColour(out)) {
    Bitmap strip(kStrip, h);
    for (int y = 0; y < h; ++y)
      std::memcpy(&strip.bytes()[size_t(y) * kStrip * 4], &out.bytes()[size_t(y) * size_t(w) * 4], size_t(kStrip) * 4);
    SDL_Texture* t = upload(renderer_, strip);
    if (!t) return {};
    return stretches_[key] = {t, frame_, kStrip, h, false};
  }
  SDL_Texture* t = upload(renderer_, out);
  if (!t) return {};
  return stretches_[key] = {t, frame_};
}

SDL_Texture* TextureCache::tile(uint32_t colour) {
  SDL_Texture*& t = tiles_[colour];
  if (!t) {
    Bitmap b(kTile, kTile);
    for (size_t i = 0; i < b.bytes().size(); i += 4) std::memcpy(&b.bytes()[i], &colour, 4);
    t = upload(renderer_, b);
  }
  return t;
}

void TextureCache::dropStretchesOf(SDL_Texture* from) {
  for (auto it = stretches_.begin(); it != stretches_.end();) {
    if (it->first.from == from) {
      if (!it->second.shared) SDL_DestroyTexture(it->second.texture);
      it = stretches_.erase(it);
    } else {
      ++it;
    }
  }
}

// The counter moves first, so a stretch used in frame 10 has age 1 at that frame's end and stays.
// If frame 11 does not use it, its age reaches 2 and it goes.
void TextureCache::endFrame() {
  ++frame_;
  for (auto it = stretches_.begin(); it != stretches_.end();) {
    if (frame_ - it->second.lastUsed > kStretchKeepFrames) {
      if (!it->second.shared) SDL_DestroyTexture(it->second.texture);
      it = stretches_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastUsed > kTextKeepFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

// Records one textured rectangle: local is mapped through a, and a source size of zero or less
// means the whole texture. Returns false when nothing was recorded, because it is too faint, too
// small or off the picture.
bool Painter::draw(SDL_Texture* tex, int sx, int sy, int sw, int sh, const Rect& local, const Affine& a, Color c,
                   bool flipX, bool flipY) {
  if (!tex || c.a <= 0.002f || local.width == 0 || local.height == 0) return false;
  int tw = 0, th = 0;
  SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  if (sw <= 0 || sh <= 0) {
    sx = sy = 0;
    sw = tw;
    sh = th;
  }
  float lx = std::hypot(a.ex.x, a.ex.y), ly = std::hypot(a.ey.x, a.ey.y);
  float w = std::fabs(local.width) * lx, h = std::fabs(local.height) * ly;
  if (w < 0.05f || h < 0.05f) return false;
  Vec2 center = a.map(local.center());
  // Off the picture: nothing to draw (the radius covers any rotation).
  float radius = 0.5f * std::hypot(w, h);
  if (center.x + radius < 0 || center.y + radius < 0 || center.x - radius > width_ || center.y - radius > height_)
    return false;

  // Local y normally runs against the screen's, so ex = (2, 0), ey = (0, -2) gives -4: not
  // mirrored. With ex = (-2, 0) it is +4 and the angle 180 degrees; half a turn plus a vertical
  // flip makes the horizontal mirror.
  bool mirrored = a.ex.x * a.ey.y - a.ex.y * a.ey.x > 0;
  if (local.width < 0) flipX = !flipX;
  if (local.height < 0) flipY = !flipY;
  if (mirrored) flipY = !flipY;
  double angle = std::atan2(a.ex.y, a.ex.x) * 180.0 / 3.14159265358979323846;

  Call call;
  call.texture = tex;
  call.src[0] = sx, call.src[1] = sy, call.src[2] = sw, call.src[3] = sh;
  call.dst[0] = center.x - w * 0.5f, call.dst[1] = center.y - h * 0.5f, call.dst[2] = w, call.dst[3] = h;
  call.rgba[0] = byte(c.r), call.rgba[1] = byte(c.g), call.rgba[2] = byte(c.b), call.rgba[3] = byte(c.a);
  // Decided from the original texture; a stretch of an opaque texture is opaque as well, so the
  // answer holds after the swap below.
  call.copy = call.rgba[3] == 255 && SDL_GetTextureUserData(tex) == &opaqueMark;
  if (std::fabs(angle) < 0.01 && !flipX && !flipY) {
    // Whole pixels when drawn at its own size, so text and icons stay sharp.
    if (std::fabs(w - float(sw)) < 0.5f && std::fabs(h - float(sh)) < 0.5f) {
      call.wholePixels = true;
      call.dst[0] = float(std::lround(call.dst[0])), call.dst[1] = float(std::lround(call.dst[1]));
      call.dst[2] = float(sw), call.dst[3] = float(sh);
    } else {
      // Edges on whole pixels, so pieces that meet (the cells of a sliced image) meet without
      // a seam at any scale.
      const float x0 = std::round(call.dst[0]), y0 = std::round(call.dst[1]);
      // Both edges are rounded and the size taken between them: cells 10.3 to 20.6 and 20.6 to
      // 30.2 become 10 to 21 and 21 to 30, where rounding the widths alone would give 10 and 10.
      call.dst[2] = std::round(call.dst[0] + call.dst[2]) - x0, call.dst[3] = std::round(call.dst[1] + call.dst[3]) - y0;
      call.dst[0] = x0, call.dst[1] = y0;
      // Stretched first, then drawn at its own size: what the renderer does within one call, but
      // clipping it later cuts only pixels, never the stretch.
      if (const auto s = textures_.stretched(tex, call.src, int(call.dst[2]), int(call.dst[3])); s.texture) {
        call.texture = s.texture;
        call.wholePixels = true;
        if (s.tileW > 0) {
          const int left = int(x0), top = int(y0), w = int(call.dst[2]), h = int(call.dst[3]);
          // The last column and row are cut to fit: 70 pixels under tiles 32 wide become pieces of
          // 32, 32 and 6.
          for (int y = 0; y < h; y += s.tileH)
            for (int x = 0; x < w; x += s.tileW) {
              Call piece = call;
              piece.src[0] = piece.src[1] = 0;
              piece.src[2] = std::min(s.tileW, w - x), piece.src[3] = std::min(s.tileH, h - y);
              piece.dst[0] = float(left + x), piece.dst[1] = float(top + y);
              piece.dst[2] = float(piece.src[2]), piece.dst[3] = float(piece.src[3]);
              current_.calls.push_back(piece);
            }
          return true;
        }
        call.src[0] = call.src[1] = 0, call.src[2] = int(call.dst[2]), call.src[3] = int(call.dst[3]);
      }
    }
  } else {
    call.angle = angle;
    call.flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  }
  current_.calls.push_back(call);
  return true;
}

// Records a polygon as triangles sharing its first point, so the outline should be convex, with
// one uv per point. Five points give (0,1,2), (0,2,3), (0,3,4).
void Painter::fan(SDL_Texture* tex, const std::vector<Vec2>& local, const std::vector<Vec2>& uv, const Affine& a,
                  Color c) {
  if (local.size() < 3 || local.size() != uv.size() || c.a <= 0.002f) return;
  Call call;
  call.texture = tex;
  call.geometry = true;
  call.firstVertex = uint32_t(current_.vertices.size());
  call.vertices = uint32_t(local.size());
  call.firstIndex = uint32_t(current_.indices.size());
  for (size_t i = 0; i < local.size(); ++i) {
    Vec2 p = a.map(local[i]);
    current_.vertices.push_back({p.x, p.y, uv[i].x, uv[i].y, {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}});
  }
  // Indices count from the call's own first vertex, because the replay copies just that call's
  // vertices into the array it hands to SDL.
  for (size_t i = 1; i + 1 < local.size(); ++i)
    for (size_t k : {size_t(0), i, i + 1}) current_.indices.push_back(int(k));
  call.indices = uint32_t(current_.indices.size()) - call.firstIndex;
  current_.calls.push_back(call);
}

// After submit's swap current_ holds an older recording, so it has to be emptied before new calls
// are added.
void Painter::begin(Color bg) {
  current_.calls.clear();
  current_.vertices.clear();
  current_.indices.clear();
  current_.valid = true;
  current_.background[0] = byte(bg.r), current_.background[1] = byte(bg.g), current_.background[2] = byte(bg.b);
  current_.background[3] = 255;
}

void Painter::draw(const Call& c, std::vector<SDL_Vertex>& v) {
  SDL_Renderer* r = renderer_;
  if (c.geometry) {
    v.clear();
    for (uint32_t i = 0; i < c.vertices; ++i) {
      const Vertex& q = current_.vertices[c.firstVertex + i];
      v.push_back(SDL_Vertex{SDL_FPoint{q.x, q.y}, SDL_Color{q.rgba[0], q.rgba[1], q.rgba[2], q.rgba[3]},
                             SDL_FPoint{q.u, q.v}});
    }
    // The colour is already in the vertices; a tint left on the texture by an earlier copy would
    // multiply it a second time.
    SDL_SetTextureColorMod(c.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(c.texture, 255);
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r, c.texture, v.data(), int(v.size()), &current_.indices[c.firstIndex], int(c.indices));
    return;
  }
  // Tint, alpha and blend mode live on the texture, which several calls may share, so they are set
  // again for each copy.
  SDL_SetTextureColorMod(c.texture, c.rgba[0], c.rgba[1], c.rgba[2]);
  SDL_SetTextureAlphaMod(c.texture, c.rgba[3]);
  SDL_SetTextureBlendMode(c.texture, c.copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const SDL_Rect src{c.src[0], c.src[1], c.src[2], c.src[3]};
  const SDL_FRect dst{c.dst[0], c.dst[1], c.dst[2], c.dst[3]};
  if (c.wholePixels) {
    const SDL_Rect d{int(dst.x), int(dst.y), int(dst.w), int(dst.h)};
    SDL_RenderCopy(r, c.texture, &src, &d);
  } else if (c.angle == 0 && c.flip == 0) {
    SDL_RenderCopyF(r, c.texture, &src, &dst);
  } else {
    SDL_RenderCopyExF(r, c.texture, &src, &dst, c.angle, nullptr, SDL_RendererFlip(c.flip));
  }
}

// A null list redraws the whole picture; an empty one draws nothing, but the recording still moves
// to drawn_.
void Painter::submit(const std::vector<PixelBox>* boxes) {
  SDL_Renderer* r = renderer_;
  std::vector<SDL_Vertex> v;
  const Uint8* bg = current_.background;
  if (!boxes) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, bg[0], bg[1], bg[2], 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    for (const Call& c : current_.calls) draw(c, v);
  } else {
    for (const PixelBox& b : *boxes) {
      const SDL_Rect clip{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
      SDL_RenderSetClipRect(r, &clip);
      // A clear ignores the clip; a fill keeps to it.
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(r, bg[0], bg[1], bg[2], 255);
      SDL_RenderFillRect(r, &clip);
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
      for (const Call& c : current_.calls)
        if (boxOf(c, current_).meets(b)) draw(c, v);
    }
    SDL_RenderSetClipRect(r, nullptr);
  }
  std::swap(drawn_, current_);
}

}  // namespace engine
