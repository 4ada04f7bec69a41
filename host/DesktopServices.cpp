/*
 * Provides the desktop services through two SDL calls, turning SDL's zero for success into true
 * and logging SDL's error text on failure.
 */
#include "host/DesktopServices.h"

#include <SDL2/SDL.h>
#include <spdlog/spdlog.h>

namespace {

class SdlDesktopServices : public DesktopServices {
 public:
  bool setClipboard(const std::string& text) override {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
      spdlog::warn("cannot set the clipboard: {}", SDL_GetError());
      return false;
    }
    return true;
  }
  bool openUrl(const std::string& url) override {
    if (SDL_OpenURL(url.c_str()) != 0) {
      spdlog::warn("cannot open {}: {}", url, SDL_GetError());
      return false;
    }
    return true;
  }
};

}  // namespace

// Starts no SDL subsystem itself; the returned object holds no state.
std::unique_ptr<DesktopServices> sdlDesktopServices() { return std::make_unique<SdlDesktopServices>(); }
