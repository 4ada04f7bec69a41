#pragma once
#include <CLI/CLI.hpp>

#include "server/Admin.h"

// The console's operations for scripts: `admin operator ...` (who may sign in), `admin payout
// pay|refuse` (the same decision the console makes, in the audit log as well) and `admin audit`.
void defineConsoleAdmin(CLI::App& admin, AdminCommand& command);
