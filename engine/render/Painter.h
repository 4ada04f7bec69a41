#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Affine.h"
#include "engine/ui/Rect.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

struct Picture;

// Textures of pictures and of rendered text, made for one SDL renderer and kept while used.
class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* r) : renderer_(r) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  SDL_Texture* picture(const Picture& p);
  SDL_Texture* white();
  struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    int64_t lastUsed = 0;
  };
  // White glyphs (tinted when drawn); with an outline width, the outline alone.
  const TextTexture* text(TTF_Font* font, const std::string& fontKey, const std::string& utf8, int outline);
  // Drops text textures unused for a while.
  void endFrame();
  std::size_t textCount() const { return texts_.size(); }

 private:
  struct PictureTexture {
    SDL_Texture* texture = nullptr;
    const Picture* picture = nullptr;
    uint64_t version = 0;
  };
  SDL_Renderer* renderer_;
  std::unordered_map<std::string, PictureTexture> pictures_;
  std::unordered_map<std::string, TextTexture> texts_;
  SDL_Texture* white_ = nullptr;
  int64_t frame_ = 0;
};

// Draws textures into local rectangles of an affine space.
class Painter {
 public:
  explicit Painter(SDL_Renderer* r) : renderer_(r) {}
  SDL_Renderer* renderer() const { return renderer_; }
  // The picture's size, for leaving out what falls outside it.
  void setBounds(int width, int height) {
    width_ = width;
    height_ = height;
  }

  // src: pixels of the texture (top-down; w <= 0 means all of it); local: y up. False when
  // nothing was drawn (invisible, or outside the picture).
  bool draw(SDL_Texture* tex, int srcX, int srcY, int srcW, int srcH, const Rect& local, const Affine& a, Color c,
            bool flipX = false, bool flipY = false);
  // A triangle fan in local space with texture coordinates (u right, v down), one colour.
  void fan(SDL_Texture* tex, const std::vector<Vec2>& local, const std::vector<Vec2>& uv, const Affine& a, Color c);

 private:
  SDL_Renderer* renderer_;
  int width_ = 720, height_ = 1280;
};

}  // namespace engine
