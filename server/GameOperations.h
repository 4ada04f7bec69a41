#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "server/GameStore.h"
#include "server/Reply.h"

class RequestBody;

struct ServerSecrets {
  std::string signingKey;  // signs cash-out requests
  std::string pushSecret;  // what the push service expects as "screct"
};

// The operations of the game server and the push service, independent of HTTP: a request
// body in, a Reply out. Safe to call from several threads.
class GameOperations {
 public:
  using NowMs = std::function<int64_t()>;
  static int64_t systemNowMs();

  GameOperations(GameStore& store, ServerSecrets secrets, NowMs nowMs = systemNowMs);

  // An operation of the game server by its code ("gameSetting", "gameCash", ...).
  Reply handle(std::string_view code, std::string_view body);
  // The cross-promotion list.
  Reply push(std::string_view body);

 private:
  Reply gameSetting(const RequestBody& b);
  Reply gameCash(const RequestBody& b);
  Reply userCash(const RequestBody& b);
  Reply userEmail(const RequestBody& b);
  Reply userInvite(const RequestBody& b);
  Reply userInfo(const RequestBody& b);
  Reply pushList(const RequestBody& b);

  struct CashRequest;
  Reply cashOut(const CashRequest& r);
  // Parses the body and runs op, turning every fault into a reply rather than an exception.
  Reply guarded(std::string_view name, std::string_view body, Reply (GameOperations::*op)(const RequestBody&));

  GameStore& store_;
  ServerSecrets secrets_;
  NowMs nowMs_;
};
