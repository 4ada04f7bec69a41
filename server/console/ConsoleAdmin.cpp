/*
 * Adds the operator, payout and audit commands to the admin command line. Parsing does no work on
 * the store: options write into one shared ConsoleAdminState, and the callback of the chosen
 * subcommand puts a function into command.action, to be called later with the store and an output
 * stream. That function returns the exit code, 0 for done and 1 for refused. Callbacks and actions
 * that read the state hold it by shared_ptr, as it must outlive the functions that define the
 * options. A change to the operators and its audit entry are made in one store.write.
 */
#include "server/console/ConsoleAdmin.h"

#include <fstream>
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "server/GameOperations.h"
#include "server/GameStore.h"
#include "server/console/ConsoleStore.h"
#include "server/console/PasswordHash.h"
#include "server/console/PayoutDecisions.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kMinPasswordBytes = 12;
constexpr std::size_t kMaxPasswordBytes = 1024;

// One set of fields serves the subcommands: name belongs to operator add and remove, and note is
// the payment reference or the reason for a refusal.
struct ConsoleAdminState {
  std::string name, passwordFile, note, by = "admin";
  int64_t id = 0, limit = 50;
};

// The password comes from a file or from the standard input, never from the command line,
// where other users of the machine can read it.
bool readPassword(const ConsoleAdminState& s, std::string& password, std::ostream& err) {
  if (s.passwordFile.empty()) {
    // A failed or empty read leaves the password empty, and the length check below turns it away.
    std::getline(std::cin, password);
  } else {
    std::ifstream in(s.passwordFile);
    if (!in) {
      err << "cannot read " << s.passwordFile << "\n";
      return false;
    }
    std::getline(in, password);
  }
  // getline drops the newline but not the carriage return of a file with Windows line ends, which
  // would otherwise become part of the password.
  if (!password.empty() && password.back() == '\r') password.pop_back();
  if (password.size() < kMinPasswordBytes || password.size() > kMaxPasswordBytes) {
    err << "the password must be " << kMinPasswordBytes << " to " << kMaxPasswordBytes << " bytes long\n";
    return false;
  }
  return true;
}

// Bytes that are not valid UTF-8 print as the replacement character; by default dump would throw
// on them.
void print(std::ostream& out, const Json& j) { out << j.dump(2, ' ', false, Json::error_handler_t::replace) << "\n"; }

void defineOperator(CLI::App& admin, AdminCommand& command, const std::shared_ptr<ConsoleAdminState>& state) {
  ConsoleAdminState& s = *state;
  CLI::App* group = admin.add_subcommand("operator", "The operators who may sign in to the console");
  group->require_subcommand(1);
  CLI::App* add = group->add_subcommand("add", "Add an operator; the password is read from the standard input");
  // For CLI11 an empty string from a check means the value is accepted; any other text is the
  // error shown.
  add->add_option("--name", s.name, "Operator name")->required()->check([](const std::string& v) {
    return v.empty() || v.size() > 64 ? std::string("1 to 64 bytes") : std::string();
  });
  add->add_option("--password-file", s.passwordFile, "Read the password from the first line of this file");
  add->callback([&command, state] {
    command.action = [state](GameStore& store, std::ostream& out) {
      std::string password;
      if (!readPassword(*state, password, std::cerr)) return 1;
      // Hashing comes before store.write, so the write is not held open while it runs.
      const Operator o{state->name, hashPassword(password), GameOperations::systemNowMs()};
      const bool added = store.write([&](GameStore::Tx& tx) {
        ConsoleTx console(tx);
        if (!console.addOperator(o)) return false;
        // Before and after are JSON texts: "null" to "{}" marks an operator who came into being,
        // and the removal writes the pair the other way round.
        console.audit({0, o.createdMs, "admin", "operator.add", "operator " + o.name, "null", "{}"});
        return true;
      });
      if (!added) {
        std::cerr << "admin: an operator named " << o.name << " exists\n";
        return 1;
      }
      out << "added operator " << o.name << "\n";
      return 0;
    };
  });
  CLI::App* remove = group->add_subcommand("remove", "Remove an operator and end their sessions");
  remove->add_option("--name", s.name, "Operator name")->required();
  remove->callback([&command, state] {
    command.action = [state](GameStore& store, std::ostream& out) {
      const bool removed = store.write([&](GameStore::Tx& tx) {
        ConsoleTx console(tx);
        // Nothing was removed, so nothing is audited, and the exit code 1 tells a script so.
        if (!console.removeOperator(state->name)) return false;
        console.audit({0, GameOperations::systemNowMs(), "admin", "operator.remove", "operator " + state->name, "{}", "null"});
        return true;
      });
      out << (removed ? "removed operator " : "no operator named ") << state->name << "\n";
      return removed ? 0 : 1;
    };
  });
  group->add_subcommand("list", "Print the operators")->callback([&command] {
    command.action = [](GameStore& store, std::ostream& out) {
      Json list = Json::array();
      // The password hash is left out of the listing.
      for (const Operator& o : store.read([](GameStore::Tx& tx) { return ConsoleTx(tx).operators(); }))
        list.push_back({{"name", o.name}, {"created_ms", o.createdMs}});
      print(out, list);
      return 0;
    };
  });
}

void definePayout(CLI::App& admin, AdminCommand& command, const std::shared_ptr<ConsoleAdminState>& state) {
  ConsoleAdminState& s = *state;
  CLI::App* group = admin.add_subcommand("payout", "Decide an e-mail payout request: paid by hand, or refused");
  group->require_subcommand(1);
  for (const bool pay : {true, false}) {
    CLI::App* v = group->add_subcommand(pay ? "pay" : "refuse", pay ? "Mark a request paid" : "Refuse a request");
    v->add_option("--id", s.id, "The request's id (admin emails)")->required();
    v->add_option(pay ? "--reference" : "--reason", s.note, pay ? "Your reference of the payment" : "Why, for the player")
        ->required();
    v->add_option("--by", s.by, "Who decides, for the audit log")->capture_default_str();
    // pay is captured by value, because the loop is over before the callback runs.
    v->callback([&command, state, pay] {
      command.action = [state, pay](GameStore& store, std::ostream& out) {
        const PayoutDecisionResult r =
            decidePayout(store, {state->id, pay, state->note, state->by}, GameOperations::systemNowMs());
        if (r.outcome != PayoutDecisionResult::Outcome::Decided) {
          std::cerr << "admin: " << r.message << "\n";
          return 1;
        }
        out << r.message << "\n";
        return 0;
      };
    });
  }
}

void defineAudit(CLI::App& admin, AdminCommand& command, const std::shared_ptr<ConsoleAdminState>& state) {
  CLI::App* a = admin.add_subcommand("audit", "Print the audit log, newest first");
  a->add_option("--limit", state->limit, "At most this many entries")->check(CLI::Range(1, 100000))->capture_default_str();
  a->callback([&command, state] {
    command.action = [state](GameStore& store, std::ostream& out) {
      Json list = Json::array();
      // before and after are JSON kept as text, so they print as quoted strings and not as nested
      // objects.
      for (const AuditEntry& e : store.read([&](GameStore::Tx& tx) { return ConsoleTx(tx).auditLog(state->limit); }))
        list.push_back({{"id", e.id},
                        {"at_ms", e.atMs},
                        {"operator", e.operatorName},
                        {"action", e.action},
                        {"subject", e.subject},
                        {"before", e.before},
                        {"after", e.after}});
      print(out, list);
      return 0;
    };
  });
}

}  // namespace

void defineConsoleAdmin(CLI::App& admin, AdminCommand& command) {
  auto state = std::make_shared<ConsoleAdminState>();
  defineOperator(admin, command, state);
  definePayout(admin, command, state);
  defineAudit(admin, command, state);
}
