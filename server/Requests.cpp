/*
 * Reads request bodies into typed values, stopping at the first field that breaks a rule. A public
 * reader parses the body once, lets the shared helpers fill the fields that several requests have
 * in common, and then adds its own. No state is kept between calls.
 */
#include "server/Requests.h"

#include <algorithm>
#include <cctype>

namespace {

using Chars = RequestBody::Chars;

std::string readGame(const RequestBody& b) {
  std::string game = b.text("game", kMaxGameBytes, Chars::Signed);
  if (game.empty()) throw BadRequest("\"game\" must not be empty");
  return game;
}

// openid and game must be non-empty and free of "&" and "="; channel may be empty and has only the
// control character rule.
PlayerFields readPlayer(const RequestBody& b) {
  PlayerFields p;
  p.openid = b.text("openid", kMaxOpenidBytes, Chars::Signed);
  if (p.openid.empty()) throw BadRequest("\"openid\" must not be empty");
  p.game = readGame(b);
  p.channel = b.text("channel", kMaxChannelBytes);
  p.os = b.integer("os", INT32_MIN, INT32_MAX);
  return p;
}

CashRequest readCash(const RequestBody& b, const char* op) {
  CashRequest r;
  r.op = op;
  r.player = readPlayer(b);
  // The range only keeps the amount within 32 bits; zero and negative values pass this reader.
  r.amount = b.integer("amount", INT32_MIN, INT32_MAX);
  r.sign = b.text("sign", 64);
  return r;
}

// "game" and "os", which the requests that name no account carry.
template <class Request>
Request readGameAndOs(const RequestBody& b) {
  Request r;
  r.game = readGame(b);
  r.os = b.integer("os", INT32_MIN, INT32_MAX);
  return r;
}

}  // namespace

GameSettingRequest readGameSettingRequest(std::string_view body) {
  const RequestBody b = RequestBody::parse(body);
  auto r = readGameAndOs<GameSettingRequest>(b);
  r.channel = b.text("channel", kMaxChannelBytes);
  return r;
}

CashRequest readGameCashRequest(std::string_view body) { return readCash(RequestBody::parse(body), "gameCash"); }

CashRequest readUserCashRequest(std::string_view body) {
  const RequestBody b = RequestBody::parse(body);
  CashRequest r = readCash(b, "userCash");
  // At most 18 digits, so even 999999999999999999 fits a signed 64-bit integer. The text is kept
  // as sent, with any leading zeros.
  std::string g = b.text("goods_id", 18, Chars::Signed);
  if (g.empty() || !std::all_of(g.begin(), g.end(), [](char c) { return c >= '0' && c <= '9'; }))
    throw BadRequest("\"goods_id\" must be a product number in decimal digits");
  r.goodsId = std::move(g);
  return r;
}

EmailPayoutRequest readEmailPayoutRequest(std::string_view body) {
  const RequestBody b = RequestBody::parse(body);
  auto r = readGameAndOs<EmailPayoutRequest>(b);
  r.email = b.text("email", kMaxEmailBytes);
  // A given amount is at least 1, so the default 0 can only mean that the key was absent or null.
  if (b.has("amount")) r.amount = b.integer("amount", 1, INT32_MAX);
  if (b.has("order_id")) {
    r.orderId = b.text("order_id", kMaxOrderIdBytes);
    const bool word = std::all_of(r.orderId.begin(), r.orderId.end(),
                                  [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; });
    // The empty test is needed because all_of is true for an empty text, and "" already stands for
    // a request without an order id.
    if (r.orderId.empty() || !word) throw BadRequest("\"order_id\" must be letters, digits, \"-\" or \"_\"");
  }
  return r;
}

PlayerFields readPlayerRequest(std::string_view body) { return readPlayer(RequestBody::parse(body)); }

// Unlike readGame, this takes game with the default character rule and lets it be empty.
PushRequest readPushRequest(std::string_view body) {
  const RequestBody b = RequestBody::parse(body);
  PushRequest r;
  r.game = b.text("game", kMaxGameBytes);
  r.secret = b.text("screct", 256);
  return r;
}
