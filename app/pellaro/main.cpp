#include <CLI/CLI.hpp>
#include <spdlog/spdlog.h>

#include <iostream>

#include "app/pellaro/Options.h"
#include "app/pellaro/Sim.h"
#include "engine/DataDir.h"
#include "engine/Log.h"
#include "engine/PrefsCommand.h"

int main(int argc, char** argv) {
  CLI::App app{"Pellaro: a bubble shooter with a cash-reward layer"};
  app.set_help_all_flag("--help-all", "Print help for every verb");
  // Verbs inherit this: the common options may stand before or after the verb.
  app.fallthrough();

  CommonOptions common;
  common.dataDir = engine::defaultDataDir();
  std::string configPath;
  app.add_option("--data-dir", common.dataDir, "Folder of the preference store and host log")
      ->capture_default_str();
  app.add_option("--config", configPath, "Settings file (JSON); default $XDG_CONFIG_HOME/pellaro/config.json");
  app.add_option("--seed", common.seed, "Seed of the one random source")->capture_default_str();
  app.add_option("--host-video", common.hostVideo, "How the desktop host answers rewarded videos")
      ->check(CLI::IsMember({"success", "fail", "ask"}))
      ->capture_default_str();
  app.add_flag("--debug", common.debug, "Log debug lines");

  PlayOptions play;
  app.add_flag("--headless", play.headless, "Run without a display, with a fixed frame time");
  app.add_option("--frames", play.frames, "Stop after N frames (required with --headless)")->check(CLI::NonNegativeNumber);
  std::string screenshotPath;
  app.add_option("--screenshot", screenshotPath, "Write the picture of the last frame to this PNG file");

  auto* gallery = app.add_subcommand("gallery", "Show every generated picture, the UI controls and texts on one screen");

  SimOptions simOptions;
  auto* sim = addSimVerb(app, simOptions);

  auto* prefs = app.add_subcommand("prefs", "Read the preference store");
  std::vector<std::string> prefsArgs;
  prefs->add_option("args", prefsArgs, "dump | get KEY")->required();

  app.require_subcommand(0, 1);
  CLI11_PARSE(app, argc, argv);

  engine::initLogging(common.debug);
  if (!configPath.empty()) common.configFile = configPath;

  if (prefs->parsed()) return engine::prefsCommand(prefsArgs, common.dataDir, std::cout, std::cerr);
  if (sim->parsed()) return runSim(common, app.get_option("--data-dir")->count() > 0, simOptions);
  if (!screenshotPath.empty()) play.screenshot = screenshotPath;

  if (gallery->parsed()) {
    // A screenshot of the gallery needs no display.
    if (play.screenshot) play.headless = true;
    if (play.headless && play.frames <= 0) play.frames = 30;
    return runGallery(common, play);
  }

  if (play.headless && play.frames <= 0) {
    std::cerr << "--headless needs --frames N (N > 0)\n";
    return 2;
  }
  return runPlay(common, play);
}
