#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <dlfcn.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/draw/PictureScaler.h"
#include "engine/draw/RenderTarget.h"

namespace engine {
namespace {

// The largest rectangle of the picture's proportions centred in w x h.
SDL_Rect letterbox(int pw, int ph, int w, int h) {
  float k = std::min(float(w) / float(pw), float(h) / float(ph));
  int bw = int(pw * k + 0.5f), bh = int(ph * k + 0.5f);
  return {(w - bw) / 2, (h - bh) / 2, bw, bh};
}

Vec2 toPicture(SDL_Window* w, int pw, int ph, Vec2 p) {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(w, &ww, &wh);
  SDL_Rect box = letterbox(pw, ph, ww, wh);
  if (box.w <= 0 || box.h <= 0) return p;
  return {(p.x - box.x) * float(pw) / float(box.w), (p.y - box.y) * float(ph) / float(box.h)};
}

// A GPU draws the picture into a texture and scales all of it into the window each frame.
class GpuWindowTarget final : public RenderTarget {
 public:
  GpuWindowTarget(SDL_Window* w, SDL_Renderer* r, SDL_Texture* t, int pw, int ph)
      : window_(w), renderer_(r), picture_(t), pw_(pw), ph_(ph) {}
  ~GpuWindowTarget() override {
    if (picture_) SDL_DestroyTexture(picture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_Renderer* renderer() const override { return renderer_; }
  SDL_Window* window() const override { return window_; }

  void beginFrame() override {
    if (picture_)
      SDL_SetRenderTarget(renderer_, picture_);
    else
      SDL_RenderSetLogicalSize(renderer_, pw_, ph_);
  }

  void present(const std::vector<PixelBox>*) override {
    if (picture_) {
      SDL_SetRenderTarget(renderer_, nullptr);
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
      int ow = 0, oh = 0;
      SDL_GetRendererOutputSize(renderer_, &ow, &oh);
      SDL_Rect dst = letterbox(pw_, ph_, ow, oh);
      SDL_RenderCopy(renderer_, picture_, nullptr, &dst);
    }
    SDL_RenderPresent(renderer_);
  }

  std::optional<Bitmap> readPicture() override {
    Bitmap b(pw_, ph_);
    if (picture_) SDL_SetRenderTarget(renderer_, picture_);
    SDL_Rect r{0, 0, pw_, ph_};
    bool ok = SDL_RenderReadPixels(renderer_, picture_ ? &r : nullptr, SDL_PIXELFORMAT_RGBA32, b.bytes().data(),
                                   pw_ * 4) == 0;
    if (picture_) SDL_SetRenderTarget(renderer_, nullptr);
    if (!ok) {
      spdlog::error("cannot read the window's picture: {}", SDL_GetError());
      return std::nullopt;
    }
    for (size_t i = 3; i < b.bytes().size(); i += 4) b.bytes()[i] = 255;
    return b;
  }

  Vec2 windowToPicture(Vec2 p) const override {
    if (!picture_) return p;  // a logical size already maps SDL's pointer coordinates
    return toPicture(window_, pw_, ph_, p);
  }

 private:
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* picture_;
  int pw_, ph_;
};

// Without a GPU the picture is drawn in memory, as offscreen, and only the pixels that changed
// are scaled into the window's own surface and sent to the display.
class SoftwareWindowTarget final : public RenderTarget {
 public:
  SoftwareWindowTarget(SDL_Window* w, SDL_Surface* s, SDL_Renderer* r) : window_(w), picture_(s), renderer_(r) {}
  ~SoftwareWindowTarget() override {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(picture_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_Renderer* renderer() const override { return renderer_; }
  SDL_Window* window() const override { return window_; }
  void beginFrame() override {}

  void present(const std::vector<PixelBox>* changed) override {
    SDL_RenderFlush(renderer_);
    SDL_Surface* out = SDL_GetWindowSurface(window_);
    if (!out) {
      spdlog::error("cannot show the picture: {}", SDL_GetError());
      return;
    }
    const SDL_Rect lb = letterbox(picture_->w, picture_->h, out->w, out->h);
    const PixelBox box{lb.x, lb.y, lb.x + lb.w, lb.y + lb.h};
    // A new window surface (resized, or the first) is filled in whole.
    const bool whole = !changed || out != shown_ || out->w != shownW_ || out->h != shownH_;
    shown_ = out, shownW_ = out->w, shownH_ = out->h;
    scaler_.setSizes(picture_->w, picture_->h, box);
    if (out->format->BytesPerPixel != 4) {
      SDL_BlitScaled(picture_, nullptr, out, const_cast<SDL_Rect*>(&lb));
      SDL_UpdateWindowSurface(window_);
      return;
    }
    std::vector<SDL_Rect> sent;
    SDL_LockSurface(out);
    if (whole) {
      SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 0, 0, 0));
      scaler_.scale(*picture_, *out, box);
    } else {
      for (const PixelBox& c : *changed) {
        const PixelBox w = scaler_.windowPixelsOf(c);
        if (w.empty()) continue;
        scaler_.scale(*picture_, *out, w);
        sent.push_back({w.x0, w.y0, w.x1 - w.x0, w.y1 - w.y0});
      }
    }
    SDL_UnlockSurface(out);
    if (whole)
      SDL_UpdateWindowSurface(window_);
    else if (!sent.empty())
      SDL_UpdateWindowSurfaceRects(window_, sent.data(), int(sent.size()));
  }

  std::optional<Bitmap> readPicture() override {
    SDL_RenderFlush(renderer_);
    Bitmap b(picture_->w, picture_->h);
    for (int y = 0; y < picture_->h; ++y)
      std::memcpy(&b.bytes()[size_t(y) * size_t(picture_->w) * 4],
                  static_cast<const uint8_t*>(picture_->pixels) + y * picture_->pitch, size_t(picture_->w) * 4);
    for (size_t i = 3; i < b.bytes().size(); i += 4) b.bytes()[i] = 255;
    return b;
  }

  Vec2 windowToPicture(Vec2 p) const override { return toPicture(window_, picture_->w, picture_->h, p); }

 private:
  SDL_Window* window_;
  SDL_Surface* picture_;
  SDL_Renderer* renderer_;
  PictureScaler scaler_;
  SDL_Surface* shown_ = nullptr;
  int shownW_ = 0, shownH_ = 0;
};

bool gpuRenderNode() {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
    if (e.path().filename().string().starts_with("renderD") && access(e.path().c_str(), R_OK | W_OK) == 0) return true;
  return false;
}

// Whether the window's X server offers direct rendering; without it (Xvfb, for one) GL can only
// be Mesa's software rasteriser. libX11 is asked only when SDL has already loaded it.
bool x11DirectRendering(SDL_Window* w) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!x11) return true;
  using Query = int (*)(Display*, const char*, int*, int*, int*);
  auto query = reinterpret_cast<Query>(dlsym(x11, "XQueryExtension"));
  bool direct = true;
  if (query) {
    int op = 0, event = 0, error = 0;
    direct = query(info.info.x11.display, "DRI3", &op, &event, &error) ||
             query(info.info.x11.display, "DRI2", &op, &event, &error);
  }
  dlclose(x11);
  return direct;
}

// SDL's accelerated renderer would draw through GL; where GL can only be a software
// rasteriser (no GPU render node, or a display without direct rendering) SDL's own software
// renderer draws the same picture without loading the GL stack. SDL_RENDER_DRIVER, when set,
// decides instead.
bool onlySoftwareGl(SDL_Window* w, std::string& why) {
  if (const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER); chosen && *chosen) return false;
  if (!gpuRenderNode()) {
    why = "no GPU render node";
    return true;
  }
  if (!x11DirectRendering(w)) {
    why = "the display has no direct rendering";
    return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<RenderTarget> createWindowTarget(const std::string& title, int pw, int ph, int ww, int wh) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    spdlog::error("cannot open a window: {} (try --headless)", SDL_GetError());
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w) {
    spdlog::error("cannot open a window: {} (try --headless)", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_SetWindowMinimumSize(w, pw / 4, ph / 4);
  std::string why;
  if (onlySoftwareGl(w, why)) {
    spdlog::debug("drawing with SDL's software renderer: {}", why);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = s ? SDL_CreateSoftwareRenderer(s) : nullptr;
    if (r) return std::make_unique<SoftwareWindowTarget>(w, s, r);
    spdlog::error("cannot draw in memory: {}", SDL_GetError());
    if (s) SDL_FreeSurface(s);
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  if (!r) {
    spdlog::error("cannot open a window: {} (try --headless)", SDL_GetError());
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // Drawing goes to a picture of the reference size that is then scaled into the window, so
  // the window shows exactly what a screenshot holds.
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, pw, ph);
  if (!t) spdlog::warn("no render target texture ({}); drawing straight to the window", SDL_GetError());
  return std::make_unique<GpuWindowTarget>(w, r, t, pw, ph);
}

}  // namespace engine
