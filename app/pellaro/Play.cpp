#include <SDL2/SDL.h>
#include <spdlog/spdlog.h>

#include <system_error>

#include "app/pellaro/Options.h"
#include "art/Install.h"
#include "core/Settings.h"
#include "core/ktGameCommonData.h"
#include "engine/DataDir.h"
#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "host/InstallHost.h"
#include "scenes/Game.h"

namespace {

using PointerType = engine::PointerEvent::Type;

// Window events become engine input: mouse and touch both drive the one pointer, in screen
// (reference canvas) pixels; typing goes to the focused input field.
void handleEvent(const SDL_Event& ev, engine::Engine& eng, engine::Renderer& renderer) {
  auto pointer = [&](PointerType type, float x, float y) {
    eng.input().push({type, renderer.windowToScreen({x, y})});
  };
  auto finger = [&](PointerType type, const SDL_TouchFingerEvent& f) {
    int w = 0, h = 0;
    SDL_GetWindowSize(renderer.window(), &w, &h);
    pointer(type, f.x * float(w), f.y * float(h));
  };
  switch (ev.type) {
    case SDL_QUIT: eng.quit(); break;
    case SDL_MOUSEMOTION:
      if (ev.motion.which != SDL_TOUCH_MOUSEID) pointer(PointerType::Move, float(ev.motion.x), float(ev.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
        pointer(ev.type == SDL_MOUSEBUTTONDOWN ? PointerType::Press : PointerType::Release, float(ev.button.x),
                float(ev.button.y));
      break;
    case SDL_FINGERDOWN: finger(PointerType::Press, ev.tfinger); break;
    case SDL_FINGERUP: finger(PointerType::Release, ev.tfinger); break;
    case SDL_FINGERMOTION: finger(PointerType::Move, ev.tfinger); break;
    case SDL_TEXTINPUT: engine::EventSystem::of(eng).pushText(ev.text.text); break;
    case SDL_KEYDOWN: {
      auto& es = engine::EventSystem::of(eng);
      if (ev.key.keysym.sym == SDLK_BACKSPACE) es.pushKey(engine::EventSystem::Key::Backspace);
      if (ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_KP_ENTER)
        es.pushKey(engine::EventSystem::Key::Enter);
      if (ev.key.keysym.sym == SDLK_ESCAPE) es.pushKey(engine::EventSystem::Key::Escape);
      break;
    }
    default: break;
  }
}

int runWindow(engine::Engine& eng, const PlayOptions& play) {
  engine::Renderer::Options ro;
  ro.backend = engine::Renderer::Backend::Window;
  auto renderer = engine::Renderer::create(eng, ro);
  if (!renderer) return 1;
  engine::EventSystem::of(eng).onTextInputWanted = [](bool on) {
    if (on)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  };
  SDL_StopTextInput();
  Uint64 last = SDL_GetPerformanceCounter();
  const double freq = double(SDL_GetPerformanceFrequency());
  for (int64_t n = 0; !eng.quitRequested() && (play.frames == 0 || n < play.frames); ++n) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) handleEvent(ev, eng, *renderer);
    Uint64 now = SDL_GetPerformanceCounter();
    eng.step(float(double(now - last) / freq));
    last = now;
  }
  int rc = 0;
  if (play.screenshot && !renderer->saveScreenshot(*play.screenshot)) rc = 1;
  engine::EventSystem::of(eng).onTextInputWanted = nullptr;
  return rc;
}

int runHeadless(engine::Engine& eng, const PlayOptions& play) {
  std::unique_ptr<engine::Renderer> renderer;
  if (play.screenshot) {
    renderer = engine::Renderer::create(eng, {});
    if (!renderer) return 1;
    // Only the last frame's picture is kept, so only the last frame is drawn.
    renderer->setEnabled(false);
  }
  eng.runFrames(play.frames - 1);
  if (renderer) renderer->setEnabled(true);
  eng.runFrames(1);
  spdlog::info("ran {} frames, {:.3f} game seconds", eng.time().frameCount, eng.time().time);
  if (renderer && !renderer->saveScreenshot(*play.screenshot)) return 1;
  return 0;
}

}  // namespace

int runPresentation(const CommonOptions& common, const PlayOptions& play,
                    const std::function<const char*(engine::Engine&)>& install) {
  std::error_code ec;
  std::filesystem::create_directories(common.dataDir, ec);
  if (ec) spdlog::error("cannot create the data folder {}: {}", common.dataDir.string(), ec.message());
  engine::EngineConfig cfg;
  cfg.dataDir = common.dataDir;
  cfg.seed = common.seed;
  cfg.headless = play.headless;
  engine::Engine eng(cfg);
  art::install(eng);
  if (const char* first = install(eng)) eng.loadScene(first);
  return play.headless ? runHeadless(eng, play) : runWindow(eng, play);
}

int runPlay(const CommonOptions& common, const PlayOptions& play) {
  // Server addresses and secrets come only from the settings file and the environment.
  Settings settings;
  try {
    settings = Settings::load(common.configFile.value_or(engine::defaultConfigFile()), common.configFile.has_value());
    spdlog::debug("settings: {}", settings.describe());
  } catch (const SettingsError& e) {
    spdlog::error("{}", e.what());
    return 2;
  }
  return runPresentation(common, play, [&](engine::Engine& eng) {
    ktGameCommonData::of(eng).applySettings(settings);
    installHost(eng, HostOptions::fromConfig(common.dataDir, common.configFile, common.hostVideo));
    return installGame(eng).firstScene;
  });
}
