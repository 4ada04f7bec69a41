#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "engine/render/Bitmap.h"

struct SDL_Window;

namespace engine {

class Engine;
class RenderTarget;

// Draws the engine's scenes in its draw phase: sprites and particles of both scenes and every
// canvas, ordered by sorting layer and order, onto a picture of the camera's screen size
// (the 720 x 1280 reference), shown in a window or kept offscreen. It hooks into its engine's
// draw phase, so it must go before the engine does.
class Renderer {
 public:
  enum class Backend { Window, Offscreen };
  struct Options {
    Backend backend = Backend::Offscreen;
    std::string title = "Pellaro";
    int windowWidth = 450, windowHeight = 800;
  };
  // Null when the backend cannot start (the reason is logged).
  static std::unique_ptr<Renderer> create(Engine& engine, const Options& options);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Runs in the engine's draw phase (while enabled); callable by hand as well.
  void drawFrame();
  // Off, the draw phase draws nothing: a headless run that only wants its last picture skips
  // the frames before it.
  void setEnabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }
  // The picture of the last drawn frame.
  std::optional<Bitmap> screenshot();
  // makeFolders: the folders above the file are made first (for a path the user named).
  bool saveScreenshot(const std::filesystem::path& pngFile, bool makeFolders = true);

  // A window point in screen (reference) pixels, for pointer events.
  Vec2 windowToScreen(Vec2 windowPoint) const;
  SDL_Window* window() const;

  struct Stats {
    int sprites = 0, particles = 0, graphics = 0, textRuns = 0, cachedTexts = 0;
    int64_t pixelsRedrawn = 0;  // only where the picture changed; all of it after invalidate()
  };
  const Stats& lastFrame() const;
  // A frame whose drawing equals the last picture's is not drawn again, and one that differs
  // redraws only where it differs: whether the last frame drew a new picture, and how many
  // were drawn so far.
  bool lastFrameChanged() const;
  uint64_t picturesDrawn() const;
  // The shown picture was lost (uncovered, resized): the next frame draws in full.
  void invalidate();

 private:
  struct Impl;
  explicit Renderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  bool enabled_ = true;
};

}  // namespace engine
