// pellaro-server: the stand-in game server and push service, and its admin commands.
#include <CLI/CLI.hpp>
#include <pthread.h>
#include <spdlog/spdlog.h>
#include <sys/resource.h>

#include <algorithm>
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
#include "server/PostgresEngine.h"
#include "server/console/ConsoleAdmin.h"
#include "server/console/ConsoleServer.h"

namespace {

struct ServeOptions {
  std::string listen, db, config, books;
  std::string console;  // the operators' console, HOST:PORT; "" for none
  HttpServerOptions http;
  int dbConnections = 0;  // 0: one per thread
  double requestTimeoutS = 10, idleTimeoutS = 30;
};

// Every connection is a descriptor; the default soft limit of 1024 would cap them early.
// Answers how many connections fit beside the descriptors the server keeps for itself.
int raiseDescriptorLimit() {
  rlimit r{};
  // Without a readable limit, count on the usual 1024 less the 128 kept back, which is 896.
  if (getrlimit(RLIMIT_NOFILE, &r) != 0) return 1024 - 128;
  if (r.rlim_cur < r.rlim_max) {
    r.rlim_cur = r.rlim_max;
    setrlimit(RLIMIT_NOFILE, &r);
    // Read again, so the answer rests on the limit really in force, whether or not setrlimit
    // succeeded.
    getrlimit(RLIMIT_NOFILE, &r);
  }
  // The cap comes before the cast because an unlimited value would not fit an int. A limit of 4096
  // gives 3968; one under 128 gives a negative number, which the caller lifts to 1.
  return int(std::min<rlim_t>(r.rlim_cur, 1 << 24)) - 128;
}

// Runs the server until it is stopped and gives the exit code: 2 when an address or the settings
// cannot be read, 1 when starting or serving fails, 0 after an orderly stop.
int serve(ServeOptions o) {
  ListenAddress address, consoleAddress;
  try {
    address = ListenAddress::parse(o.listen);
  } catch (const std::exception& e) {
    std::cerr << "--listen: " << e.what() << "\n";
    return 2;
  }
  try {
    if (!o.console.empty()) consoleAddress = ListenAddress::parse(o.console);
  } catch (const std::exception& e) {
    std::cerr << "--console: " << e.what() << "\n";
    return 2;
  }

  Settings settings;
  try {
    // A file named with --config must exist; the default one is loaded without that demand.
    settings = o.config.empty() ? Settings::load(engine::defaultConfigFile()) : Settings::load(o.config, /*mustExist=*/true);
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
  // Threads inherit the signal mask of the thread that starts them, so this has to come before the
  // threads below. Were the signals left unblocked in one of them, a SIGTERM could be delivered
  // there and end the process instead of reaching sigwait.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // With --max-connections 10000 and a descriptor limit of 4096 this becomes 3968, and it does not
  // fall below 1.
  o.http.maxConnections = std::max(1, std::min(o.http.maxConnections, raiseDescriptorLimit()));

  try {
    if (isPostgresUrl(o.db) && PostgresEngine::hasPassword(o.db))
      spdlog::warn("the database password is on the command line, where other users can read it; "
                   "keep it in a password file (~/.pgpass or PGPASSFILE) instead");
    o.http.requestTimeoutMs = int(o.requestTimeoutS * 1000);
    o.http.idleTimeoutMs = int(o.idleTimeoutS * 1000);
    GameStore store(o.db, SqlOptions{o.dbConnections > 0 ? o.dbConnections : o.http.threads});
    Books books;
    if (!o.books.empty()) {
      books.on = true;
      books.rules = CreditRules::load(o.books);
      if (settings.host_key.empty()) spdlog::warn("host_key is not set: credits paid by a video will be refused");
    }
    GameOperations ops(store, ServerSecrets{settings.signing_key, settings.push_secret, settings.host_key},
                       GameOperations::systemNowMs, PayoutLimits{}, std::move(books));
    GameServer server(ops, o.http);
    // Both ports are bound before the threads below start. A bind that throws unwinds to the catch
    // at the end, and a joinable std::thread destroyed on the way there would terminate the
    // process.
    const int port = server.bind(address.host, address.port);
    std::unique_ptr<ConsoleServer> console;
    int consolePort = 0;
    if (!o.console.empty()) {
      console = std::make_unique<ConsoleServer>(store, ops);
      consolePort = console->bind(consoleAddress.host, consoleAddress.port);
      if (!ConsoleServer::loopbackHost(consoleAddress.host))
        spdlog::warn("the console listens on {}, beyond this machine, in plain HTTP: passwords and session cookies "
                     "cross the network readable; put a TLS proxy in front of it and let only the proxy reach it",
                     consoleAddress.host);
    }

    // Settles who ends the run. exchange gives the old value, so whichever of the waiter and this
    // thread comes first sees false and acts, while the other sees true and does nothing more.
    std::atomic<bool> finished{false};
    std::thread waiter([&server, &console, &finished, stopSignals] {
      int signal = 0;
      sigwait(&stopSignals, &signal);
      if (finished.exchange(true)) return;  // woken because serving ended by itself
      spdlog::info("stopping on signal {}", signal);
      server.stop();
      if (console) console->stop();
    });
    std::thread consoleThread;
    // server.run() below occupies the current thread, so the console needs one of its own.
    if (console) consoleThread = std::thread([&console] { console->run(); });

    // Tests and scripts read the bound ports from these lines, the game's last.
    if (console) std::printf("pellaro-server console on %s:%d\n", consoleAddress.host.c_str(), consolePort);
    std::printf("pellaro-server listening on %s:%d\n", address.host.c_str(), port);
    // stdout is usually block-buffered when it goes to a pipe, so without the flush a script
    // waiting for the ports could see nothing.
    std::fflush(stdout);
    spdlog::info("serving {} on {}:{}", store.describe(), address.host, port);
    const bool served = server.run();
    // If run() returned without a signal, the waiter still sits in sigwait and join would hang.
    // This SIGTERM is aimed at that thread, where it is blocked, so sigwait takes it and the
    // process is not killed.
    if (!finished.exchange(true)) pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    if (console) {
      // Needed when serving ended by itself, since the waiter then leaves without stopping the
      // console and the join below would keep waiting. After a signal this is the second stop()
      // call on the same console.
      console->stop();
      consoleThread.join();
    }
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
  ServeOptions o;
  bool debug = false;
  // Both pointers are kept for the count() test after parsing. Marking the options required()
  // instead would demand them from `admin` too.
  auto* listenOpt = app.add_option("--listen", o.listen, "Address to serve on, HOST:PORT (port 0: any free port)");
  auto* dbOpt = app.add_option("--db", o.db, "Server database: an SQLite file, or a postgresql:// URL");
  app.add_option("--config", o.config, "Settings file with signing_key, push_secret and host_key (JSON)");
  app.add_option("--books", o.books,
                 "Keep the books with these credit rules (resources/Wallet/ledgerRules.json): accounts from a login,"
                 " every credit checked, cash-outs paid from the ledger. Without it the game is served the old way");
  app.add_option("--console", o.console,
                 "Serve the operators' console on HOST:PORT (keep it on 127.0.0.1; anywhere else, behind TLS)");
  app.add_option("--threads", o.http.threads, "Requests handled at the same time")->check(CLI::Range(1, 1024))->capture_default_str();
  // Zero is out of range here, so dbConnections is 0 only when the option was left out, and
  // serve() then takes the thread count.
  app.add_option("--db-connections", o.dbConnections, "PostgreSQL connections kept (default: one per thread)")
      ->check(CLI::Range(1, 1024));
  app.add_option("--request-timeout", o.requestTimeoutS, "Seconds a client has to send a whole request")
      ->check(CLI::Range(0.05, 3600.0))->capture_default_str();
  app.add_option("--idle-timeout", o.idleTimeoutS, "Seconds a kept-alive connection may wait between requests")
      ->check(CLI::Range(0.05, 3600.0))->capture_default_str();
  app.add_option("--max-connections", o.http.maxConnections, "Connections open at the same time")
      ->check(CLI::Range(1, 1000000))->capture_default_str();
  app.add_option("--max-connections-per-address", o.http.maxConnectionsPerAddress,
                 "Connections one client address may hold open at the same time")
      ->check(CLI::Range(1, 1000000))->capture_default_str();
  app.add_flag("--debug", debug, "Log every request (without bodies)");

  CLI::App* admin = app.add_subcommand("admin", "Set up games, accounts, invitations, tiers, settings, the push list, the clock and the console's operators");
  AdminCommand command;
  // This call and the next one fill the same command, which runAdmin carries out once parsing is
  // done.
  defineAdminCommands(*admin, command);
  defineConsoleAdmin(*admin, command);
  app.require_subcommand(0, 1);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help asked for is a success; a command line that cannot be taken is a usage error, and
    // nothing of it is done.
    return app.exit(e) == 0 ? 0 : 2;
  }
  engine::initLogging(debug);

  if (admin->parsed()) return runAdmin(command, std::cout, std::cerr);
  if (!listenOpt->count() || !dbOpt->count()) {
    std::cerr << "pellaro-server needs --listen HOST:PORT and --db FILE|URL (see --help)\n";
    return 2;
  }
  return serve(std::move(o));
}
