#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/RequestBody.h"

// The requests of the game server and the push service as typed values. Each reader is a pure
// function of the body text: it answers the request or throws BadRequest naming the fault.

// The identity fields most requests carry.
struct PlayerFields {
  std::string openid;
  std::string game;
  std::string channel;
  int64_t os = 0;
};

struct GameSettingRequest {
  std::string game;
  int64_t os = 0;
  std::string channel;
};

// "gameCash" and "userCash"; only the latter carries a product number.
struct CashRequest {
  std::string op;
  PlayerFields player;
  int64_t amount = 0;
  std::optional<std::string> goodsId;
  std::string sign;
};

struct EmailPayoutRequest {
  std::string game;
  int64_t os = 0;
  std::string email;
  int64_t amount = 0;  // cents asked for; 0 when the request names none
  std::string orderId;  // the client's id of this cash-out, kept over its retries; "" when none
  // With the books: the account it is paid from, its session and the request's signature.
  std::string openid;
  std::optional<std::string> token;
  std::string sign;
};

struct PushRequest {
  std::string game;
  std::string secret;
};

// Field limits shared by the readers.
inline constexpr std::size_t kMaxOpenidBytes = 128;
inline constexpr std::size_t kMaxGameBytes = 64;
inline constexpr std::size_t kMaxChannelBytes = 32;
inline constexpr std::size_t kMaxEmailBytes = 254;
inline constexpr std::size_t kMaxOrderIdBytes = 64;

GameSettingRequest readGameSettingRequest(std::string_view body);
CashRequest readGameCashRequest(std::string_view body);
CashRequest readUserCashRequest(std::string_view body);
EmailPayoutRequest readEmailPayoutRequest(std::string_view body);
// "userEmailState": the address and the order id of a request filed before (the order id is required).
EmailPayoutRequest readEmailStateRequest(std::string_view body);
PlayerFields readPlayerRequest(std::string_view body);  // "userInvite", "userInfo"
PushRequest readPushRequest(std::string_view body);
