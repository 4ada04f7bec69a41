#include <SDL2/SDL.h>
#include <spdlog/spdlog.h>

#include <system_error>

#include "app/pellaro/Options.h"
#include "engine/Engine.h"
#include "scenes/Game.h"

namespace {

// A window that keeps the 9:16 picture; input goes to the engine as pointer events.
int runWindow(engine::Engine& eng, int64_t frames) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    spdlog::error("cannot open a window: {} (try --headless)", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Pellaro", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 450, 800,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!renderer) {
    spdlog::error("cannot open a window: {} (try --headless)", SDL_GetError());
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }
  engine::Camera& cam = eng.camera();
  SDL_RenderSetLogicalSize(renderer, cam.screenWidth, cam.screenHeight);
  Uint64 last = SDL_GetPerformanceCounter();
  const double freq = double(SDL_GetPerformanceFrequency());
  for (int64_t n = 0; !eng.quitRequested() && (frames == 0 || n < frames); ++n) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      using T = engine::PointerEvent::Type;
      switch (ev.type) {
        case SDL_QUIT: eng.quit(); break;
        case SDL_MOUSEMOTION: eng.input().push({T::Move, {float(ev.motion.x), float(ev.motion.y)}}); break;
        case SDL_MOUSEBUTTONDOWN:
          if (ev.button.button == SDL_BUTTON_LEFT) eng.input().push({T::Press, {float(ev.button.x), float(ev.button.y)}});
          break;
        case SDL_MOUSEBUTTONUP:
          if (ev.button.button == SDL_BUTTON_LEFT) eng.input().push({T::Release, {float(ev.button.x), float(ev.button.y)}});
          break;
        default: break;
      }
    }
    Uint64 now = SDL_GetPerformanceCounter();
    eng.step(float(double(now - last) / freq));
    last = now;
    const engine::Color c = cam.background;
    SDL_SetRenderDrawColor(renderer, Uint8(c.r * 255), Uint8(c.g * 255), Uint8(c.b * 255), 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

}  // namespace

int runPlay(const CommonOptions& common, const PlayOptions& play) {
  std::error_code ec;
  std::filesystem::create_directories(common.dataDir, ec);
  if (ec) spdlog::error("cannot create the data folder {}: {}", common.dataDir.string(), ec.message());
  engine::EngineConfig cfg;
  cfg.dataDir = common.dataDir;
  cfg.seed = common.seed;
  cfg.headless = play.headless;
  engine::Engine eng(cfg);
  GameInstall game = installGame(eng);
  if (game.firstScene) eng.loadScene(game.firstScene);
  if (play.headless) {
    eng.runFrames(play.frames);
    spdlog::info("ran {} frames, {:.3f} game seconds", eng.time().frameCount, eng.time().time);
    return 0;
  }
  return runWindow(eng, play.frames);
}
