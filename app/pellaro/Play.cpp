#include <SDL2/SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>
#include <thread>

#include "app/pellaro/Autoplay.h"
#include "app/pellaro/GameDumpFields.h"
#include "app/pellaro/Options.h"
#include "art/Install.h"
#include "core/GameSettings.h"
#include "core/Settings.h"
#include "engine/Clock.h"
#include "engine/DataDir.h"
#include "engine/Engine.h"
#include "engine/draw/Activity.h"
#include "engine/draw/Renderer.h"
#include "engine/render/Service.h"
#include "engine/script/InputScript.h"
#include "engine/script/Recorder.h"
#include "engine/script/SceneDump.h"
#include "engine/script/ScriptPlayer.h"
#include "engine/ui/EventSystem.h"
#include "flow/SoundPlayer.h"
#include "host/InstallHost.h"
#include "scenes/Game.h"

namespace {

using PointerType = engine::PointerEvent::Type;
using engine::Key;

// A resting window still looks at the game this often, for timers no one announced.
constexpr double kLongestRest = 1.0;
// Frames a second while only decoration moves: a bounce or a glow looks the same at 30.
constexpr double kDecorationPeriod = 1.0 / 30;

// The run's parts besides the engine, frame by frame: the script, the recording, the end.
struct Run {
  engine::Engine& eng;
  const PlayOptions& play;
  std::unique_ptr<engine::ScriptPlayer> script;
  std::unique_ptr<engine::Recorder> recorder;
  std::unique_ptr<Autoplay> autoplay;
  std::unique_ptr<engine::ScreenDumps> screens;
  std::optional<int64_t> limit;  // frames to run
  int64_t frame = 0;             // the next frame, counted from 0
  int rc = 0;

  bool done() const { return rc != 0 || eng.quitRequested() || (limit && frame >= *limit); }
  bool isLast() const { return limit && frame + 1 == *limit; }
  bool scriptPending() const { return script && !script->finished(); }

  // One frame: the script's input, the recording, the step, the script's pictures and dumps.
  // The script's frame time wins over the one given. Returns the frame time used.
  float step(float dt) {
    if (script && !script->beforeFrame(frame)) {
      fail(script->error());
      return 0;
    }
    if (script && script->frameTime()) dt = *script->frameTime();
    if (autoplay) autoplay->beforeFrame();
    if (recorder) recorder->beginFrame(frame, dt);
    eng.step(dt);
    if (autoplay) autoplay->afterFrame();
    if (std::string error; screens && !screens->afterFrame(eng, error)) fail(error);
    ++frame;
    if (script && !script->afterFrame(frame - 1)) fail(script->error());
    return dt;
  }

  void fail(const std::string& error) {
    std::cerr << error << "\n";
    rc = 1;
  }

  // The last frame's picture and dump, and the end of the recording; then the app leaves, which
  // its components hear as a pause, as a phone's app does before it is closed.
  int finish(engine::Renderer* renderer) {
    const int result = finishFiles(renderer);
    eng.appEvents().send(engine::AppEvent::Pause);
    eng.appEvents().deliver();
    return result;
  }

  int finishFiles(engine::Renderer* renderer) {
    std::string error;
    if (play.screenshot && (!renderer || !renderer->saveScreenshot(*play.screenshot))) {
      std::cerr << "cannot write the screenshot " << play.screenshot->string() << "\n";
      rc = rc ? rc : 1;
    }
    if (play.dump && !engine::writeSceneDump(eng, *play.dump, error)) {
      std::cerr << error << "\n";
      rc = rc ? rc : 1;
    }
    if (autoplay) std::cout << autoplay->summary().dump() << std::endl;
    if (recorder && !recorder->finish(frame - 1)) {
      std::cerr << recorder->error() << "\n";
      rc = rc ? rc : 1;
    }
    return rc;
  }

  // Script screenshots write the picture as named, into folders that exist.
  void pictures(engine::Renderer& renderer) {
    if (!script) return;
    script->screenshot = [&renderer](const std::filesystem::path& file, std::string& error) {
      if (file.has_parent_path() && !std::filesystem::is_directory(file.parent_path())) {
        error = "no folder " + file.parent_path().string();
        return false;
      }
      if (renderer.saveScreenshot(file, false)) return true;
      error = "cannot write " + file.string();
      return false;
    };
  }
};

std::optional<Key> keyOf(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::Back;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_SPACE: return Key::Space;
    case SDLK_TAB: return Key::Tab;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Return;
    case SDLK_BACKSPACE: return Key::Backspace;
    default: return std::nullopt;
  }
}

// Window events become engine input, held until the frame that takes them: mouse and touch
// both drive the one pointer, in screen (reference canvas) pixels.
struct WindowInput {
  engine::Renderer& renderer;
  engine::AppEvents& app;
  std::vector<engine::InputEvent> pending;
  bool quit = false;
  bool redraw = false;  // the window's picture was lost

  void pointer(PointerType type, float x, float y) {
    pending.emplace_back(std::in_place_type<engine::PointerEvent>, type, renderer.windowToScreen({x, y}));
  }
  void finger(PointerType type, const SDL_TouchFingerEvent& f) {
    int w = 0, h = 0;
    SDL_GetWindowSize(renderer.window(), &w, &h);
    pointer(type, f.x * float(w), f.y * float(h));
  }

  void handle(const SDL_Event& ev) {
    switch (ev.type) {
      case SDL_QUIT: quit = true; break;
      case SDL_MOUSEMOTION:
        if (ev.motion.which != SDL_TOUCH_MOUSEID) pointer(PointerType::Move, float(ev.motion.x), float(ev.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
          pointer(ev.type == SDL_MOUSEBUTTONDOWN ? PointerType::Press : PointerType::Release, float(ev.button.x),
                  float(ev.button.y));
        break;
      case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        const float notches = float(ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.y : ev.wheel.y);
        pending.emplace_back(std::in_place_type<engine::WheelEvent>, notches, renderer.windowToScreen({float(x), float(y)}));
        break;
      }
      case SDL_FINGERDOWN: finger(PointerType::Press, ev.tfinger); break;
      case SDL_FINGERUP: finger(PointerType::Release, ev.tfinger); break;
      case SDL_FINGERMOTION: finger(PointerType::Move, ev.tfinger); break;
      case SDL_TEXTINPUT: pending.emplace_back(std::in_place_type<engine::TextEvent>, ev.text.text); break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (ev.key.repeat) break;
        if (auto k = keyOf(ev.key.keysym.sym))
          pending.emplace_back(std::in_place_type<engine::KeyEvent>, *k, ev.type == SDL_KEYDOWN);
        break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            ev.window.event == SDL_WINDOWEVENT_RESTORED || ev.window.event == SDL_WINDOWEVENT_SHOWN)
          redraw = true;
        // A minimised window is an app in the background.
        if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) app.send(engine::AppEvent::Pause);
        if (ev.window.event == SDL_WINDOWEVENT_RESTORED) app.send(engine::AppEvent::Resume);
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) app.send(engine::AppEvent::Focus);
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) app.send(engine::AppEvent::Blur);
        break;
      case SDL_APP_WILLENTERBACKGROUND: app.send(engine::AppEvent::Pause); break;
      case SDL_APP_DIDENTERFOREGROUND: app.send(engine::AppEvent::Resume); break;
      default: break;
    }
  }

  // Hands the held events to the engine, just before the frame that sees them.
  void deliver(engine::Engine& eng) {
    for (auto& e : pending) eng.input().push(e);
    pending.clear();
  }
};

double secondsNow() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

double refreshPeriod(SDL_Window* w) {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(w);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    return 1.0 / mode.refresh_rate;
  return 1.0 / 60;
}

// Pixel buffers (textures, stretched copies) come and go while bubbles pop. glibc raises its
// mmap threshold to the largest block freed, after which such buffers are cut from the heap and
// the holes they leave stay resident; a fixed threshold keeps them mapped apart, so a freed one
// goes back to the system (7 MB less resident in autoplay under Xvfb).
void returnLargeBlocks() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

// Hands the heap's free pages back (the pixels let go once uploaded leave holes), at most every
// few seconds and only while the loop is about to wait.
void returnFreePages(double now, double& last) {
#if defined(__GLIBC__)
  constexpr double kEvery = 5;
  if (now - last < kEvery) return;
  last = now;
  malloc_trim(0);
#else
  (void)now, (void)last;
#endif
}

// Real seconds from the last step until the engine next needs a frame; 0 for the next refresh.
double restFor(engine::Engine& eng, const engine::FrameNeed& need) {
  if (need.busy) return 0;
  const engine::Time& t = eng.time();
  double rest = kLongestRest;
  if (need.gameTime && t.timeScale > 0) rest = std::min(rest, (*need.gameTime - t.time) / t.timeScale);
  if (need.realTime) rest = std::min(rest, *need.realTime - t.unscaledTime);
  return std::max(0.0, rest);
}

// At most one frame a display refresh; while nothing on screen changes and nothing is due,
// no frame at all: the loop sleeps in SDL_WaitEventTimeout until input, a posted message or
// the next due time. Game time stays real time: a long rest is made up in frames of at most
// maximumDeltaTime (drawn only at the last), so timers and routines keep their seconds, and
// each frame's length goes into the recording, which makes the replay exact.
int runWindow(engine::Engine& eng, Run& run) {
  returnLargeBlocks();
  engine::Renderer::Options ro;
  ro.backend = engine::Renderer::Backend::Window;
  auto renderer = engine::Renderer::create(eng, ro);
  if (!renderer) return 1;
  run.pictures(*renderer);
  auto& events = engine::EventSystem::of(eng);
  events.onTextInputWanted = [](bool on) {
    if (on)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  };
  SDL_StopTextInput();
  static const Uint32 wakeEvent = SDL_RegisterEvents(1);
  eng.setPostListener([] {
    SDL_Event e{};
    e.type = wakeEvent;
    SDL_PushEvent(&e);
  });

  WindowInput input{*renderer, eng.appEvents(), {}};
  const double period = refreshPeriod(renderer->window());
  double lastFrame = secondsNow() - period, lastStep = secondsNow();
  bool active = true;  // the last frame changed something: the next one comes at the next refresh
  double lastTrim = lastStep;
  while (!run.done()) {
    const bool scripted = run.scriptPending();
    double due = lastFrame + period;
    if (run.script && run.script->frameTime()) due = std::max(due, lastStep + *run.script->frameTime());
    if (!scripted && input.pending.empty() && !input.redraw) {
      // Decoration alone is drawn at an eye's rate; flights, aim and input keep every refresh.
      const engine::FrameNeed need = engine::frameNeed(eng);
      if (!need.busy && need.decoration)
        due = std::max(due, lastFrame + kDecorationPeriod);
      else if (!active)
        due = std::max(due, lastStep + restFor(eng, need));
    }
    for (;;) {
      SDL_Event ev;
      while (SDL_PollEvent(&ev)) input.handle(ev);
      if (input.quit) eng.quit();
      if (!input.pending.empty() || input.redraw || eng.hasPendingWork())
        due = std::min(due, std::max(lastFrame + period, secondsNow()));
      const double wait = due - secondsNow();
      if (wait <= 0 || eng.quitRequested()) break;
      returnFreePages(secondsNow(), lastTrim);
      if (SDL_WaitEventTimeout(&ev, std::max(1, int(std::ceil(wait * 1000)))) != 0) input.handle(ev);
    }
    if (eng.quitRequested()) break;

    const double now = secondsNow();
    lastFrame = now;
    const double elapsed = now - lastStep;
    if (input.redraw) renderer->invalidate();
    input.redraw = false;
    const uint64_t epoch = eng.transformEpoch();
    const uint64_t drawnBefore = renderer->picturesDrawn();
    if (run.script && run.script->frameTime()) {
      // A replay keeps the recorded frame times and plays at their pace; the window's own
      // input would only make it another run.
      input.pending.clear();
      lastStep += run.step(float(elapsed));
    } else {
      const double longest = std::max(1e-3, double(eng.time().maximumDeltaTime));
      const int frames = std::max(1, int(std::ceil(elapsed / longest - 1e-9)));
      for (int i = 0; i < frames && !run.done(); ++i) {
        renderer->setEnabled(i + 1 == frames || (run.script && run.script->picturesAfter(run.frame)));
        if (i + 1 == frames) input.deliver(eng);
        run.step(float(elapsed / frames));
      }
      renderer->setEnabled(true);
      lastStep = now;
    }
    if (auto* requests = engine::findService<engine::FrameRequests>(eng))
      requests->passed(eng.time().time, eng.time().unscaledTime);
    active = renderer->picturesDrawn() != drawnBefore || eng.transformEpoch() != epoch;
  }
  eng.setPostListener({});
  events.onTextInputWanted = nullptr;
  return run.finish(renderer.get());
}

volatile std::sig_atomic_t stopSignal = 0;

// A headless run has no window to close: SIGINT and SIGTERM end it as its last frame would,
// the game's leave and the summary included (a window run gets them as SDL's quit event).
class StopOnSignal {
 public:
  StopOnSignal() {
    stopSignal = 0;
    interrupt_ = std::signal(SIGINT, [](int s) { stopSignal = s; });
    terminate_ = std::signal(SIGTERM, [](int s) { stopSignal = s; });
  }
  ~StopOnSignal() {
    std::signal(SIGINT, interrupt_);
    std::signal(SIGTERM, terminate_);
  }
  StopOnSignal(const StopOnSignal&) = delete;
  StopOnSignal& operator=(const StopOnSignal&) = delete;
  static bool raised() { return stopSignal != 0; }

 private:
  void (*interrupt_)(int);
  void (*terminate_)(int);
};

int runHeadless(engine::Engine& eng, Run& run) {
  const StopOnSignal stop;
  std::unique_ptr<engine::Renderer> renderer;
  bool scriptPictures = false;
  if (run.play.script)
    for (const auto& e : run.play.script->events) scriptPictures |= e.kind == engine::ScriptEvent::Kind::Screenshot;
  if (run.play.screenshot || scriptPictures) {
    renderer = engine::Renderer::create(eng, {});
    if (!renderer) return 1;
    run.pictures(*renderer);
  }
  const auto started = std::chrono::steady_clock::now();
  const float frameTime = eng.config().headlessFrameTime;
  int64_t steps = 0;
  while (!run.done()) {
    // Only pictures that are kept are drawn.
    if (renderer) renderer->setEnabled(run.isLast() || (run.script && run.script->picturesAfter(run.frame)));
    if (run.play.realTime)
      std::this_thread::sleep_until(started + std::chrono::duration<double>(static_cast<double>(steps) * frameTime));
    ++steps;
    run.step(frameTime);
    if (StopOnSignal::raised() && !eng.quitRequested()) {
      spdlog::info("stopping on signal {}", static_cast<int>(stopSignal));
      eng.quit();
    }
  }
  if (renderer) renderer->setEnabled(true);
  spdlog::info("ran {} frames, {:.3f} game seconds", eng.time().frameCount, eng.time().time);
  return run.finish(renderer.get());
}

// The clock starts at --now, or at this second; either way it then follows the engine's real
// time, so a replay reads the same dates frame for frame.
std::chrono::system_clock::time_point clockStart(const PlayOptions& play) {
  if (play.now)
    if (auto t = engine::Clock::parseInstant(*play.now)) return *t;
  return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

// The desktop host's screens as the autoplay sees them.
Autoplay::Host autoplayHost(const std::shared_ptr<DesktopHost>& host) {
  Autoplay::Host h;
  h.shown = [weak = std::weak_ptr<DesktopHost>(host)] {
    auto host = weak.lock();
    const HostScreens::Kind kind = host ? host->screens().shown() : HostScreens::Kind::None;
    if (kind == HostScreens::Kind::None) return Autoplay::Host::Screen::None;
    return kind == HostScreens::Kind::Video ? Autoplay::Host::Screen::Video : Autoplay::Host::Screen::Other;
  };
  return h;
}

}  // namespace

int readInputScript(const std::filesystem::path& file, PlayOptions& play, std::ostream& err) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    err << file.string() << ": is a folder, not a script\n";
    return 2;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    err << file.string() << ": cannot be read\n";
    return 2;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto parsed = engine::parseInputScript(text);
  if (auto* e = std::get_if<engine::ScriptError>(&parsed)) {
    err << file.string() << ":" << e->line << ": " << e->reason << "\n";
    return 2;
  }
  play.script = std::make_shared<engine::InputScript>(std::move(std::get<engine::InputScript>(parsed)));
  play.scriptName = file.string();
  return 0;
}

void applyRecording(CommonOptions& common, PlayOptions& play) {
  if (!play.script) return;
  const auto& s = play.script->settings;
  if (s.seed) common.seed = *s.seed;
  if (s.hostVideo) common.hostVideo = *s.hostVideo;
  if (s.now) play.now = *s.now;
}

int runPresentation(const CommonOptions& common, const PlayOptions& play,
                    const std::function<const char*(engine::Engine&)>& install, const AutoplayMaker& autoplay) {
  std::error_code ec;
  std::filesystem::create_directories(common.dataDir, ec);
  if (ec) spdlog::error("cannot create the data folder {}: {}", common.dataDir.string(), ec.message());
  engine::EngineConfig cfg;
  cfg.dataDir = common.dataDir;
  cfg.seed = common.seed;
  cfg.headless = play.headless;
  engine::Engine eng(cfg);
  const auto start = clockStart(play);
  eng.clock().startAt(start, [&eng] { return eng.time().unscaledTime; });

  Run run{eng, play, nullptr, nullptr, nullptr, nullptr, std::nullopt};
  if (play.frames > 0) run.limit = play.frames;
  if (play.script) {
    run.script = std::make_unique<engine::ScriptPlayer>(eng, *play.script, play.scriptName);
    if (!run.limit && play.script->endFrame) run.limit = *play.script->endFrame + 1;
  }
  if (play.record) {
    engine::ScriptSettings settings;
    settings.seed = common.seed;
    settings.hostVideo = common.hostVideo;
    settings.now = engine::Clock::dateTime(start);
    run.recorder = std::make_unique<engine::Recorder>(eng, *play.record, settings);
    if (!run.recorder->ok()) {
      std::cerr << run.recorder->error() << "\n";
      return 1;
    }
  }
  if (play.dumpScreens) {
    run.screens = std::make_unique<engine::ScreenDumps>();
    if (std::string error; !run.screens->open(*play.dumpScreens, error)) {
      std::cerr << error << "\n";
      return 1;
    }
  }
  art::install(eng);
  if (const char* first = install(eng)) eng.loadScene(first);
  if (play.autoplay && autoplay) run.autoplay = autoplay(eng);
  return play.headless ? runHeadless(eng, run) : runWindow(eng, run);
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
  std::shared_ptr<DesktopHost> host;
  return runPresentation(
      common, play,
      [&](engine::Engine& eng) {
        GameSettings::of(eng).applySettings(settings);
        HostOptions options = HostOptions::fromConfig(common.dataDir, common.configFile, common.hostVideo);
        options.seed = common.seed;
        host = installHost(eng, std::move(options));
        addGameDumpFields(eng);
        installSoundPlayer(eng);
        return installGame(eng).firstScene;
      },
      [&](engine::Engine& eng) { return std::make_unique<Autoplay>(eng, autoplayHost(host)); });
}
