#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/Requests.h"

// The requests of the books (see README, protocol): a login through the host, and a credit the
// game made.
struct LoginRequest {
  std::string game;
  int64_t os = 0;
  std::string channel;
  std::string kind;  // the host's login: "guest" on the desktop
  std::string loginId;
  std::string secret;
};

// The game's progress as a credit or a cash-out reports it; -1 where it does not (an older game).
struct ProgressReport {
  int64_t missionPoints = -1;
  int64_t workLevel = -1;
};

struct CreditRequest {
  PlayerFields player;
  std::string token;
  std::string entryId;
  std::string type;
  int64_t mills = 0;
  int64_t timeMs = 0;
  int64_t level = 0;
  std::string receipt;  // "" when no video paid it
  ProgressReport progress;
};

inline constexpr std::size_t kMaxTokenBytes = 128;
inline constexpr std::size_t kMaxEntryIdBytes = 64;
inline constexpr std::size_t kMaxTypeBytes = 64;
inline constexpr std::size_t kMaxReceiptBytes = 256;

LoginRequest readLoginRequest(std::string_view body);
CreditRequest readCreditRequest(std::string_view body);
ProgressReport readProgressReport(std::string_view body);
// The session token of a money request, when it carries one.
std::optional<std::string> readToken(std::string_view body);
