/*
 * Draws into a surface in memory through SDL's software renderer. createOffscreenTarget() makes
 * the surface, then a renderer on it, and hands both to the target, which owns them; readPicture()
 * copies the surface out as an opaque bitmap.
 */
#include <SDL2/SDL.h>
#include <spdlog/spdlog.h>

#include <cstring>

#include "engine/draw/RenderTarget.h"

namespace engine {
namespace {

class OffscreenTarget final : public RenderTarget {
 public:
  OffscreenTarget(SDL_Surface* s, SDL_Renderer* r) : surface_(s), renderer_(r) {}
  ~OffscreenTarget() override {
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  SDL_Renderer* renderer() const override { return renderer_; }
  void beginFrame() override {}
  // SDL batches its drawing commands; flushing makes the surface hold the finished picture. The
  // boxes are not needed, as nothing is copied to a screen.
  void present(const std::vector<PixelBox>*) override { SDL_RenderFlush(renderer_); }
  std::optional<Bitmap> readPicture() override {
    SDL_RenderFlush(renderer_);
    Bitmap b(surface_->w, surface_->h);
    SDL_LockSurface(surface_);
    // Copied row by row, since a surface's pitch may exceed width * 4.
    for (int y = 0; y < surface_->h; ++y)
      std::memcpy(&b.bytes()[size_t(y) * size_t(surface_->w) * 4],
                  static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch, size_t(surface_->w) * 4);
    SDL_UnlockSurface(surface_);
    // The picture is opaque; the surface's alpha is what blending left over.
    for (size_t i = 3; i < b.bytes().size(); i += 4) b.bytes()[i] = 255;
    return b;
  }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
};

}  // namespace

std::unique_ptr<RenderTarget> createOffscreenTarget(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    spdlog::error("cannot make an offscreen picture {}x{}: {}", w, h, SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  if (!r) {
    spdlog::error("cannot draw offscreen: {}", SDL_GetError());
    // No target owns the surface yet, so it is freed here.
    SDL_FreeSurface(s);
    return nullptr;
  }
  return std::make_unique<OffscreenTarget>(s, r);
}

}  // namespace engine
