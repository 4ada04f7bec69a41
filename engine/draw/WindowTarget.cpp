#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <dlfcn.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/draw/RenderTarget.h"

namespace engine {
namespace {

class WindowTarget final : public RenderTarget {
 public:
  WindowTarget(SDL_Window* w, SDL_Renderer* r, SDL_Texture* t, int pw, int ph)
      : window_(w), renderer_(r), picture_(t), pw_(pw), ph_(ph) {}
  ~WindowTarget() override {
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

  void present() override {
    if (picture_) {
      SDL_SetRenderTarget(renderer_, nullptr);
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
      int ow = 0, oh = 0;
      SDL_GetRendererOutputSize(renderer_, &ow, &oh);
      SDL_Rect dst = letterbox(ow, oh);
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
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_Rect box = letterbox(ww, wh);
    if (box.w <= 0 || box.h <= 0) return p;
    return {(p.x - box.x) * float(pw_) / float(box.w), (p.y - box.y) * float(ph_) / float(box.h)};
  }

 private:
  // The largest rectangle of the picture's proportions centred in w x h.
  SDL_Rect letterbox(int w, int h) const {
    float k = std::min(float(w) / float(pw_), float(h) / float(ph_));
    int bw = int(pw_ * k + 0.5f), bh = int(ph_ * k + 0.5f);
    return {(w - bw) / 2, (h - bh) / 2, bw, bh};
  }

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* picture_;
  int pw_, ph_;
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
  SDL_Renderer* r = nullptr;
  std::string why;
  if (w && onlySoftwareGl(w, why)) {
    spdlog::debug("drawing with SDL's software renderer: {}", why);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  }
  if (w && !r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (w && !r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  if (!r) {
    spdlog::error("cannot open a window: {} (try --headless)", SDL_GetError());
    if (w) SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_SetWindowMinimumSize(w, pw / 4, ph / 4);
  // Drawing goes to a picture of the reference size that is then scaled into the window, so
  // the window shows exactly what a screenshot holds.
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, pw, ph);
  if (!t) spdlog::warn("no render target texture ({}); drawing straight to the window", SDL_GetError());
  return std::make_unique<WindowTarget>(w, r, t, pw, ph);
}

}  // namespace engine
