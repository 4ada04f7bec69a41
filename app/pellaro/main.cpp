/*
 * Turns the command line into CommonOptions and PlayOptions and passes them to one runner: the
 * game, the gallery, a replay, the simulation or the preference store. Optional paths are parsed
 * into plain strings and copied into the structs afterwards. The verbs are then tried in a fixed
 * order, and a chosen one ends in a return. The exit code is 2 for option combinations refused
 * here, otherwise that of the call that ended the run.
 */
#include <CLI/CLI.hpp>
#include <spdlog/spdlog.h>

#include <iostream>

#include "app/pellaro/CliChecks.h"
#include "app/pellaro/Options.h"
#include "app/pellaro/Sim.h"
#include "engine/Clock.h"
#include "engine/DataDir.h"
#include "engine/Log.h"
#include "engine/PrefsCommand.h"
#include "engine/script/InputScript.h"

namespace {

// "yyyy-MM-dd HH:mm:ss", a local date-time that exists and that the clock holds.
CLI::Validator localDateTime() {
  // A CLI11 validator answers with an error text, and an empty string means the value passed. The
  // format is tested before the range because the range test dereferences t.
  return CLI::Validator(
      [](std::string& text) -> std::string {
        const auto t = engine::Clock::parseDateTime(text);
        if (!t) return "\"" + text + "\" is not a local date-time \"yyyy-MM-dd HH:mm:ss\"";
        if (!engine::Clock::holds(*t))
          return "\"" + text + "\" is outside what the clock holds, " + engine::Clock::heldRange();
        return {};
      },
      "\"yyyy-MM-dd HH:mm:ss\"");
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Pellaro: a bubble shooter with a cash-reward layer"};
  app.set_help_all_flag("--help-all", "Print help for every verb");
  app.set_version_flag("--version", PELLARO_VERSION);
  // Verbs inherit this: the common options may stand before or after the verb.
  app.fallthrough();

  CommonOptions common;
  // Set before the option is declared, since capture_default_str copies the current value into the
  // help text.
  common.dataDir = engine::defaultDataDir();
  std::string configPath;
  app.add_option("--data-dir", common.dataDir, "Folder of the preference store and host log")
      ->capture_default_str();
  app.add_option("--config", configPath, "Settings file (JSON); default $XDG_CONFIG_HOME/pellaro/config.json");
  app.add_option("--seed", common.seed, "Seed of the one random source")
      ->check(wholeNumber<uint64_t>())
      ->capture_default_str();
  app.add_option("--host-video", common.hostVideo, "How the desktop host answers rewarded videos")
      ->check(CLI::IsMember({"success", "fail", "random", "ask"}))
      ->capture_default_str();
  app.add_flag("--debug", common.debug, "Log debug lines");

  PlayOptions play;
  app.add_flag("--headless", play.headless, "Run without a display, with a fixed frame time");
  app.add_option("--frames", play.frames, "Stop after N frames (headless: this or a script's end line)")
      ->check(wholeNumber<int64_t>(1));
  // These stay empty when their option is absent. The code after parsing copies just the non-empty
  // ones, so a field of play that was not asked for is left alone.
  std::string screenshotPath, dumpPath, dumpScreensPath, recordPath, inputPath, now;
  app.add_option("--screenshot", screenshotPath, "Write the picture of the last frame to this PNG file");
  app.add_option("--dump", dumpPath, "Write the running scenes as JSON after the last frame");
  app.add_option("--dump-screens", dumpScreensPath,
                 "Write the running scenes as JSON, one line each time the shown labels change");
  app.add_option("--input", inputPath, "Play input from a script: one event a line (see README)");
  app.add_option("--record", recordPath, "Write the run as a script that `pellaro replay` plays again");
  app.add_option("--now", now, "Start the game's clock at this local date-time")->check(localDateTime());
  app.add_flag("--real-time", play.realTime,
               "Headless: keep to the pace of the wall clock, so server answers and kills land as in play");
  app.add_flag("--autoplay", play.autoplay,
               "Let the shot bot play the game through its popups; print a JSON summary at the end");

  auto* gallery = app.add_subcommand("gallery", "Show every generated picture, the UI controls and texts on one screen");

  auto* replay = app.add_subcommand("replay", "Play a recording again: the same frames, input, seed and clock");
  std::string replayPath;
  replay->add_option("file", replayPath, "A file written by --record")->required();

  SimOptions simOptions;
  auto* sim = addSimVerb(app, simOptions);

  auto* prefs = app.add_subcommand("prefs", "Read the preference store");
  std::vector<std::string> prefsArgs;
  prefs->add_option("args", prefsArgs, "dump | get KEY")->required();

  app.require_subcommand(0, 1);
  // The macro returns from main by itself on a parse error or a help request, so nothing below
  // runs on a half-read command line.
  CLI11_PARSE(app, argc, argv);

  engine::initLogging(common.debug);
  if (!configPath.empty()) common.configFile = configPath;

  if (prefs->parsed()) return engine::prefsCommand(prefsArgs, common.dataDir, std::cout, std::cerr);
  // dataDir already holds a default, so only the option's count tells whether the user chose the
  // folder.
  if (sim->parsed()) return runSim(common, app.get_option("--data-dir")->count() > 0, simOptions);
  if (!screenshotPath.empty()) play.screenshot = screenshotPath;
  if (!dumpPath.empty()) play.dump = dumpPath;
  if (!dumpScreensPath.empty()) play.dumpScreens = dumpScreensPath;
  if (!recordPath.empty()) play.record = recordPath;
  if (!now.empty()) play.now = now;

  if (replay->parsed()) {
    if (!inputPath.empty()) {
      std::cerr << "replay plays its own file; --input does not go with it\n";
      return 2;
    }
    if (int rc = readInputScript(replayPath, play, std::cerr)) return rc;
    // Relies on readInputScript having filled play.script when it returned 0. The end line tells a
    // finished recording from one cut short.
    if (!play.script->endFrame) {
      std::cerr << replayPath << ": not a whole recording (no end line)\n";
      return 2;
    }
    applyRecording(common, play);
    return runPlay(common, play);
  }
  if (!inputPath.empty())
    if (int rc = readInputScript(inputPath, play, std::cerr)) return rc;

  if (gallery->parsed()) {
    // A screenshot of the gallery needs no display.
    if (play.screenshot) play.headless = true;
    // With `gallery --screenshot a.png` and no frame count, the line above turns headless on and
    // this one sets 30 frames, so the run ends by itself. A positive --frames or a script's end
    // line takes precedence.
    if (play.headless && play.frames <= 0 && !(play.script && play.script->endFrame)) play.frames = 30;
    return runGallery(common, play);
  }

  // A headless run has no window to close, so something else must end it. Replay has returned by
  // now, having insisted on an end line, and the gallery has its own default.
  if (play.headless && play.frames <= 0 && !(play.script && play.script->endFrame)) {
    std::cerr << "--headless needs --frames N (N > 0), or an input script with an end line\n";
    return 2;
  }
  return runPlay(common, play);
}
