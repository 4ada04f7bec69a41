#pragma once
#include <map>
#include <string>

class GameOperations;
class GameStore;

// The bodies of the console's pages, read from the store in one transaction each. csrf goes
// into the forms of the page.
using QueryFields = std::map<std::string, std::string>;

std::string payoutsPage(GameStore& store, const std::string& csrf);
std::string accountsPage(GameStore& store, const QueryFields& query);
std::string accountPage(GameStore& store, const QueryFields& query);
std::string tiersPage(GameStore& store, const std::string& csrf);
std::string gamesPage(GameStore& store);
// The settings answer of each game, as the game gets it.
std::string settingsPage(GameStore& store, GameOperations& ops);
std::string pushPage(GameStore& store);
std::string clockPage(GameStore& store, int64_t realNowMs);
std::string auditPage(GameStore& store);
std::string loginBody(const std::string& csrf);
