// pellaro-server: the stand-in game server and push service, and its admin commands.
#include <CLI/CLI.hpp>
#include <pthread.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <thread>

#include "core/Settings.h"
#include "engine/DataDir.h"
#include "engine/Log.h"
#include "server/Admin.h"
#include "server/GameOperations.h"
#include "server/GameServer.h"
#include "server/GameStore.h"

namespace {

int serve(const std::string& listen, const std::string& db, const std::string& configPath) {
  ListenAddress address;
  try {
    address = ListenAddress::parse(listen);
  } catch (const std::exception& e) {
    std::cerr << "--listen: " << e.what() << "\n";
    return 2;
  }

  Settings settings;
  try {
    settings = configPath.empty() ? Settings::load(engine::defaultConfigFile())
                                  : Settings::load(configPath, /*mustExist=*/true);
  } catch (const SettingsError& e) {
    std::cerr << e.what() << "\n";
    return 2;
  }
  if (settings.signing_key.empty()) spdlog::warn("signing_key is not set: cash-out requests will be refused");
  if (settings.push_secret.empty()) spdlog::warn("push_secret is not set: push requests will be refused");

  // SIGINT and SIGTERM end the server cleanly; one thread waits for them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  try {
    GameStore store(db);
    GameOperations ops(store, ServerSecrets{settings.signing_key, settings.push_secret});
    GameServer server(ops);
    const int port = server.bind(address.host, address.port);

    std::atomic<bool> finished{false};
    std::thread waiter([&server, &finished, stopSignals] {
      int signal = 0;
      sigwait(&stopSignals, &signal);
      if (finished.exchange(true)) return;  // woken because serving ended by itself
      spdlog::info("stopping on signal {}", signal);
      server.stop();
    });

    // Tests and scripts read the bound port from this line.
    std::printf("pellaro-server listening on %s:%d\n", address.host.c_str(), port);
    std::fflush(stdout);
    spdlog::info("serving {} on {}:{}", db, address.host, port);
    const bool served = server.run();
    if (!finished.exchange(true)) pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    if (!served) {
      spdlog::error("the server stopped accepting connections");
      return 1;
    }
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"pellaro-server: the stand-in game server and cross-promotion push service"};
  std::string listen, db, config;
  bool debug = false;
  auto* listenOpt = app.add_option("--listen", listen, "Address to serve on, HOST:PORT (port 0: any free port)");
  auto* dbOpt = app.add_option("--db", db, "Server database file (SQLite)");
  app.add_option("--config", config, "Settings file with signing_key and push_secret (JSON)");
  app.add_flag("--debug", debug, "Log every request (without bodies)");

  CLI::App* admin = app.add_subcommand("admin", "Set up accounts, invitations, tiers, settings and the push list");
  AdminCommand command;
  defineAdminCommands(*admin, command);
  app.require_subcommand(0, 1);

  CLI11_PARSE(app, argc, argv);
  engine::initLogging(debug);

  if (admin->parsed()) return runAdmin(command, std::cout, std::cerr);
  if (!listenOpt->count() || !dbOpt->count()) {
    std::cerr << "pellaro-server needs --listen HOST:PORT and --db FILE (see --help)\n";
    return 2;
  }
  return serve(listen, db, config);
}
