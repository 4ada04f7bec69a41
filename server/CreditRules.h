#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// What the server checks a reported credit and a cash-out against, read from the game's own
// tables (resources/Wallet/ledgerRules.json): the amount tables by balance bracket, per credit
// type the most one credit may be and how many a server day pays, and per cash-out tier the
// days it needs by the server's records.
struct CreditRules {
  // An amount table in cents, one [low, high] per balance bracket (c < 80, < 90, < 95, < 99,
  // >= 99 dollars).
  using Table = std::array<std::array<int64_t, 2>, 5>;

  struct Credit {
    std::vector<std::string> tables;  // the tables its amount is drawn from
    int64_t times = 1;                // the most a drawn amount is multiplied by (a doubled reward)
    int64_t maxMills = 0;             // a fixed largest amount, used when no table is named
    int64_t perDay = 0;               // credits a server day without a video
    int64_t videoPerDay = 0;          // and with one, each naming its own receipt
    int64_t mostPerDay = 0;           // both together; 0: no limit of its own
  };
  struct Tier {
    std::string op;
    std::string tier;
    int64_t checkInDays = 0;  // server days with a check-in credit
    int64_t playedDays = 0;   // server days with any credit
    int64_t missionPoints = 0;  // newcomer points, as the game reported them
    int64_t workLevel = 0;      // work level, as the game reported it
    // The wallet's own words when the points or the level fall short: "{need}" is the tier's
    // figure, "{now}" the reported one.
    std::string shortText;
  };
  // What a report can claim: the newcomer points of each mission day in turn (an account that
  // played n server days reports at most the first n days' points), and the highest work level.
  struct Reported {
    std::vector<int64_t> missionPointsByDay;
    int64_t workLevel = 0;
  };

  std::map<std::string, Table> tables;
  std::map<std::string, Credit> credits;  // by the credit's history label
  std::vector<Tier> tiers;
  std::string checkInType;
  Reported reported;

  // Throws std::runtime_error naming the fault.
  static CreditRules parse(const std::string& text);
  static CreditRules load(const std::filesystem::path& file);

  // The most one credit of the rule may be at the balance, in thousandths of a dollar.
  int64_t maxMills(const Credit& rule, int64_t balanceMills) const;
  const Tier* tier(const std::string& op, const std::string& tier) const;
  // The most newcomer points an account that played `playedDays` server days can have.
  int64_t mostMissionPoints(int64_t playedDays) const;
};
