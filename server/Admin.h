#pragma once
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

class GameStore;

// `pellaro-server admin --db FILE <verb> ...`: sets up accounts, invitations, cash-out tiers,
// game settings and the push list, and lists what the server recorded.
struct AdminCommand {
  std::string db;
  // Set by the verb that was parsed; prints its result to out and answers an exit code.
  std::function<int(GameStore& store, std::ostream& out)> action;
  std::shared_ptr<void> state;  // the verbs' option values
};

void defineAdminCommands(CLI::App& admin, AdminCommand& command);

// Opens the database and runs the parsed verb; errors go to err with exit code 1.
int runAdmin(const AdminCommand& command, std::ostream& out, std::ostream& err);
