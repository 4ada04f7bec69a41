#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "server/GameStore.h"
#include "server/Reply.h"
#include "server/Requests.h"

struct ServerSecrets {
  std::string signingKey;  // signs cash-out requests
  std::string pushSecret;  // what the push service expects as "screct"
};

// E-mail payout requests carry no signature: how many a day one address, and one client
// address, may send.
struct PayoutLimits {
  int64_t perEmailPerDay = 3;
  int64_t perRemotePerDay = 10;
};

// The operations of the game server and the push service, independent of HTTP: a request
// body in, a Reply out. Safe to call from several threads.
class GameOperations {
 public:
  // The real time; records are stamped with it. The player's day follows the server clock
  // kept in the store (see ServerClock).
  using NowMs = std::function<int64_t()>;
  static int64_t systemNowMs();

  GameOperations(GameStore& store, ServerSecrets secrets, NowMs nowMs = systemNowMs, PayoutLimits limits = {});

  // An operation of the game server by its code ("gameSetting", "gameCash", ...); remote is
  // the client's network address.
  Reply handle(std::string_view code, std::string_view body, const std::string& remote = "");
  // The cross-promotion list.
  Reply push(std::string_view body);

 private:
  using Op = Reply (GameOperations::*)(std::string_view body, const std::string& remote);
  Reply gameSetting(std::string_view body, const std::string& remote);
  Reply gameCash(std::string_view body, const std::string& remote);
  Reply userCash(std::string_view body, const std::string& remote);
  Reply userEmail(std::string_view body, const std::string& remote);
  Reply userEmailState(std::string_view body, const std::string& remote);
  Reply userInvite(std::string_view body, const std::string& remote);
  Reply userInfo(std::string_view body, const std::string& remote);
  Reply pushList(std::string_view body, const std::string& remote);

  Reply cashOut(const CashRequest& r);
  // The time of the player's day: the store's server clock over the real time.
  int64_t clockNowMs(GameStore::Tx& tx) const;
  // The refusal of a request for a game this server does not serve.
  static Reply unknownGame(const std::string& game);
  // Runs op, turning every fault into a reply rather than an exception.
  Reply guarded(std::string_view name, std::string_view body, const std::string& remote, Op op);

  GameStore& store_;
  ServerSecrets secrets_;
  NowMs nowMs_;
  PayoutLimits limits_;
};
