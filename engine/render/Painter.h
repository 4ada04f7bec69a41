#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/Rect.h"
#include "engine/render/Affine.h"
#include "engine/render/Bitmap.h"
#include "engine/render/PixelBox.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
typedef struct _TTF_Font TTF_Font;

namespace engine {

struct Picture;
class PictureCache;

// Textures of pictures and of rendered text, made for one SDL renderer and kept while used. A
// software renderer's texture is the pictures' only copy: their pixels are let go once uploaded,
// and a stretch reads the texture's own.
class TextureCache {
 public:
  TextureCache(SDL_Renderer* r, PictureCache& pictures);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  SDL_Texture* picture(const Picture& p);
  SDL_Texture* white();
  // The part src of a texture made from pixels stretched to w x h, as the renderer's own
  // linear stretch makes it before it blends: drawn at its own size it gives the same pixels,
  // and a partial redraw may cut it anywhere. No texture for a texture of rendered text. A
  // stretch of one colour is a shared tile, and one whose rows are each of one colour a strip
  // of its first columns: drawn side by side over w x h, they give the same pixels.
  static constexpr int kTile = 256, kStrip = 64;
  struct Stretched {
    SDL_Texture* texture = nullptr;
    int64_t lastUsed = 0;
    int tileW = 0, tileH = 0;  // of a tile or strip; 0 for a whole stretch
    bool shared = false;       // a tile, kept by colour
  };
  Stretched stretched(SDL_Texture* texture, const int src[4], int w, int h);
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
  // Counts every texture made: a drawing list that names the same textures under the same
  // count shows the same pixels (a freed texture's address may come back for another).
  uint64_t generation() const { return generation_; }

 private:
  struct PictureTexture {
    SDL_Texture* texture = nullptr;
    const Picture* picture = nullptr;
    uint64_t version = 0;
  };
  struct Stretch {
    SDL_Texture* from;
    int src[4], w, h;
    bool operator==(const Stretch&) const = default;
  };
  struct StretchHash {
    std::size_t operator()(const Stretch& s) const;
  };
  void dropStretchesOf(SDL_Texture* from);
  SDL_Texture* tile(uint32_t colour);

  SDL_Renderer* renderer_;
  std::unordered_map<std::string, PictureTexture> pictures_;
  std::unordered_map<std::string, TextTexture> texts_;
  // Textures a stretch may read: of a picture, or the white one (null).
  std::unordered_map<const SDL_Texture*, const Picture*> madeFrom_;
  PictureCache& source_;
  bool software_ = false;
  std::unordered_map<Stretch, Stretched, StretchHash> stretches_;
  std::unordered_map<uint32_t, SDL_Texture*> tiles_;  // by RGBA bytes
  Bitmap whitePixels_;
  SDL_Texture* white_ = nullptr;
  int64_t frame_ = 0;
  uint64_t generation_ = 0;
};

// Draws textures into local rectangles of an affine space. A frame is first written down as a
// list of drawing calls; submit() then draws it, and a frame whose list equals the last drawn
// one need not be drawn at all, nor the parts of the picture where the two lists agree.
class Painter {
 public:
  Painter(SDL_Renderer* r, TextureCache& textures) : renderer_(r), textures_(textures) {}
  SDL_Renderer* renderer() const { return renderer_; }

  // Starts the list of a frame that is cleared to this colour.
  void begin(Color background);
  // Where the list written since begin() would draw other pixels than the one drawn last, as
  // disjoint boxes (empty when nowhere). Each box holds whole every call in it that clipping
  // would not draw pixel for pixel as a full drawing does (scaled, turned, or shapes).
  std::vector<PixelBox> changedSinceDrawn() const;
  // Draws the list to the renderer's current target; it becomes the one drawn last. With
  // boxes, only inside them: the target must hold the last drawn picture.
  void submit(const std::vector<PixelBox>* boxes = nullptr);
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
  struct Call {
    SDL_Texture* texture = nullptr;
    int src[4]{};
    float dst[4]{};
    double angle = 0;
    int flip = 0;
    uint8_t rgba[4]{};
    bool wholePixels = false, geometry = false, copy = false;
    uint32_t firstVertex = 0, vertices = 0, firstIndex = 0, indices = 0;
    bool operator==(const Call&) const = default;
  };
  struct Vertex {
    float x, y, u, v;
    uint8_t rgba[4];
    bool operator==(const Vertex&) const = default;
  };
  struct List {
    uint8_t background[4]{};
    std::vector<Call> calls;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    bool valid = false;
    bool operator==(const List&) const = default;
  };

  // The pixels a call may write; whether clipping it leaves its other pixels as they are.
  PixelBox boxOf(const Call& c, const List& in) const;
  static bool clipsExactly(const Call& c) { return c.wholePixels && !c.geometry; }
  static bool sameCall(const Call& a, const List& la, const Call& b, const List& lb);
  void draw(const Call& c, std::vector<SDL_Vertex>& scratch);

  SDL_Renderer* renderer_;
  TextureCache& textures_;
  int width_ = 720, height_ = 1280;
  List current_, drawn_;
};

}  // namespace engine
