#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Bitmap.h"
#include "engine/render/PixelBox.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

// Where a frame is drawn: every backend draws the same picture of the reference size, then
// shows it (a window, letterboxed) or keeps it (an offscreen surface).
class RenderTarget {
 public:
  virtual ~RenderTarget() = default;
  virtual SDL_Renderer* renderer() const = 0;
  virtual SDL_Window* window() const { return nullptr; }
  // Directs drawing at the picture; what was drawn before stays in it.
  virtual void beginFrame() = 0;
  // Shows the picture: only the boxes that changed, or all of it when null.
  virtual void present(const std::vector<PixelBox>* changed) = 0;
  // The picture of the last frame.
  virtual std::optional<Bitmap> readPicture() = 0;
  // A point of the window (its own coordinates) in picture pixels; may fall outside the picture.
  virtual Vec2 windowToPicture(Vec2 p) const { return p; }
};

// A resizable window that keeps the picture's proportions (letterboxed). Null when no window
// can be opened; the reason is logged.
std::unique_ptr<RenderTarget> createWindowTarget(const std::string& title, int pictureWidth, int pictureHeight,
                                                 int windowWidth, int windowHeight);
// A software renderer on a surface in memory: no display needed, the same picture every run.
std::unique_ptr<RenderTarget> createOffscreenTarget(int pictureWidth, int pictureHeight);

}  // namespace engine
