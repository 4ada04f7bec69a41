#include "engine/render/Painter.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Picture.h"

namespace engine {
namespace {

Uint8 byte(float v) { return Uint8(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

SDL_Texture* upload(SDL_Renderer* r, const Bitmap& b) {
  if (b.empty()) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, b.width(), b.height());
  if (!t) {
    spdlog::error("cannot make a texture {}x{}: {}", b.width(), b.height(), SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(t, nullptr, b.bytes().data(), b.width() * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

constexpr int64_t kTextKeepFrames = 180;

}  // namespace

TextureCache::~TextureCache() {
  for (auto& [k, p] : pictures_)
    if (p.texture) SDL_DestroyTexture(p.texture);
  for (auto& [k, t] : texts_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  if (white_) SDL_DestroyTexture(white_);
}

SDL_Texture* TextureCache::picture(const Picture& p) {
  auto& entry = pictures_[p.name];
  if (entry.texture && entry.picture == &p && entry.version == p.version) return entry.texture;
  if (entry.texture) SDL_DestroyTexture(entry.texture);
  entry.texture = upload(renderer_, p.pixels);
  entry.picture = &p;
  entry.version = p.version;
  return entry.texture;
}

SDL_Texture* TextureCache::white() {
  if (!white_) {
    Bitmap b(4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) b.setPixel(x, y, Color::white());
    white_ = upload(renderer_, b);
  }
  return white_;
}

const TextureCache::TextTexture* TextureCache::text(TTF_Font* font, const std::string& fontKey,
                                                     const std::string& utf8, int outline) {
  if (!font || utf8.empty()) return nullptr;
  std::string key = fontKey + '|' + std::to_string(outline) + '|' + utf8;
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  if (outline > 0) TTF_SetFontOutline(font, outline);
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (outline > 0) TTF_SetFontOutline(font, 0);
  TextTexture t;
  t.lastUsed = frame_;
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

void TextureCache::endFrame() {
  ++frame_;
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastUsed > kTextKeepFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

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

  bool mirrored = a.ex.x * a.ey.y - a.ex.y * a.ey.x > 0;
  if (local.width < 0) flipX = !flipX;
  if (local.height < 0) flipY = !flipY;
  if (mirrored) flipY = !flipY;
  double angle = std::atan2(a.ex.y, a.ex.x) * 180.0 / 3.14159265358979323846;

  SDL_SetTextureColorMod(tex, byte(c.r), byte(c.g), byte(c.b));
  SDL_SetTextureAlphaMod(tex, byte(c.a));
  SDL_Rect src{sx, sy, sw, sh};
  SDL_FRect dst{center.x - w * 0.5f, center.y - h * 0.5f, w, h};
  bool plain = std::fabs(angle) < 0.01 && !flipX && !flipY;
  if (plain) {
    // Whole pixels when drawn at its own size, so text and icons stay sharp.
    if (std::fabs(w - float(sw)) < 0.5f && std::fabs(h - float(sh)) < 0.5f) {
      SDL_Rect d{int(std::lround(dst.x)), int(std::lround(dst.y)), sw, sh};
      SDL_RenderCopy(renderer_, tex, &src, &d);
    } else {
      SDL_RenderCopyF(renderer_, tex, &src, &dst);
    }
    return true;
  }
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(renderer_, tex, &src, &dst, angle, nullptr, SDL_RendererFlip(flip));
  return true;
}

void Painter::fan(SDL_Texture* tex, const std::vector<Vec2>& local, const std::vector<Vec2>& uv, const Affine& a,
                  Color c) {
  if (local.size() < 3 || local.size() != uv.size() || c.a <= 0.002f) return;
  std::vector<SDL_Vertex> v(local.size());
  SDL_Color col{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
  for (size_t i = 0; i < local.size(); ++i) {
    Vec2 p = a.map(local[i]);
    v[i] = SDL_Vertex{SDL_FPoint{p.x, p.y}, col, SDL_FPoint{uv[i].x, uv[i].y}};
  }
  std::vector<int> idx;
  for (size_t i = 1; i + 1 < local.size(); ++i) {
    idx.push_back(0);
    idx.push_back(int(i));
    idx.push_back(int(i + 1));
  }
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  SDL_RenderGeometry(renderer_, tex, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

}  // namespace engine
