#pragma once
#include <memory>
#include <string>

// What the desktop itself does for the host: the clipboard and the URL handler.
class DesktopServices {
 public:
  virtual ~DesktopServices() = default;
  virtual bool setClipboard(const std::string& text) = 0;
  // Only ever given addresses that passed isOpenableUrl.
  virtual bool openUrl(const std::string& url) = 0;
};

// Through SDL (SDL_SetClipboardText, SDL_OpenURL); the clipboard needs SDL's video subsystem.
std::unique_ptr<DesktopServices> sdlDesktopServices();
