/*
 * Turns body text into typed requests. Each reader parses the text into a RequestBody, then pulls
 * out its fields, partly through helpers shared by requests with the same fields. Fields are
 * checked in the order they are read and the first fault throws, so a body with several faults
 * reports one and no half-filled request gets out.
 */
#include "server/Requests.h"

#include <algorithm>
#include <cctype>

#include "core/Names.h"

namespace {

using Chars = RequestBody::Chars;
namespace field = names::wire::field;
namespace ops = names::wire::op;

std::string readGame(const RequestBody& b) {
  std::string game = b.text(field::kGame, kMaxGameBytes, Chars::Signed);
  if (game.empty()) throw BadRequest("\"game\" must not be empty");
  return game;
}

PlayerFields readPlayer(const RequestBody& b) {
  PlayerFields p;
  p.openid = b.text(field::kOpenid, kMaxOpenidBytes, Chars::Signed);
  if (p.openid.empty()) throw BadRequest("\"openid\" must not be empty");
  p.game = readGame(b);
  p.channel = b.text(field::kChannel, kMaxChannelBytes);
  p.os = b.integer(field::kOs, INT32_MIN, INT32_MAX);
  return p;
}

// The operation comes from the calling reader, not from the body. Zero and negative amounts within
// 32 bits pass here, so judging the amount is left to the caller.
CashRequest readCash(const RequestBody& b, const char* op) {
  CashRequest r;
  r.op = op;
  r.player = readPlayer(b);
  r.amount = b.integer(field::kAmount, INT32_MIN, INT32_MAX);
  r.sign = b.text(field::kSign, 64);
  return r;
}

// "game" and "os", which the requests that name no account carry.
template <class Request>
Request readGameAndOs(const RequestBody& b) {
  Request r;
  r.game = readGame(b);
  r.os = b.integer(field::kOs, INT32_MIN, INT32_MAX);
  return r;
}

}  // namespace

GameSettingRequest readGameSettingRequest(std::string_view body) {
  const RequestBody b = RequestBody::parse(body);
  auto r = readGameAndOs<GameSettingRequest>(b);
  r.channel = b.text(field::kChannel, kMaxChannelBytes);
  return r;
}

CashRequest readGameCashRequest(std::string_view body) { return readCash(RequestBody::parse(body), ops::kGameCash); }

CashRequest readUserCashRequest(std::string_view body) {
  const RequestBody b = RequestBody::parse(body);
  CashRequest r = readCash(b, ops::kUserCash);
  std::string g = b.text(field::kGoodsId, 18, Chars::Signed);
  // all_of is true for an empty text, hence the separate test. The number stays text, so "0042"
  // keeps its zeros, and 18 digits still fit an int64_t.
  if (g.empty() || !std::all_of(g.begin(), g.end(), [](char c) { return c >= '0' && c <= '9'; }))
    throw BadRequest("\"goods_id\" must be a product number in decimal digits");
  r.goodsId = std::move(g);
  return r;
}

EmailPayoutRequest readEmailPayoutRequest(std::string_view body) {
  const RequestBody b = RequestBody::parse(body);
  auto r = readGameAndOs<EmailPayoutRequest>(b);
  r.email = b.text(field::kEmail, kMaxEmailBytes);
  // A given amount must be at least 1, so 0 in the result can only mean that none was named.
  if (b.has(field::kAmount)) r.amount = b.integer(field::kAmount, 1, INT32_MAX);
  if (b.has(field::kOrderId)) {
    r.orderId = b.text(field::kOrderId, kMaxOrderIdBytes);
    const bool word = std::all_of(r.orderId.begin(), r.orderId.end(),
                                  [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; });
    if (r.orderId.empty() || !word) throw BadRequest("\"order_id\" must be letters, digits, \"-\" or \"_\"");
  }
  // Left-out keys keep their defaults: openid and sign stay empty, while token stays unset, which
  // differs from a token given as empty text.
  if (b.has(field::kOpenid)) r.openid = b.text(field::kOpenid, kMaxOpenidBytes, Chars::Signed);
  if (b.has(field::kToken)) r.token = b.text(field::kToken, 128);
  if (b.has(field::kSign)) r.sign = b.text(field::kSign, 64);
  return r;
}

// The payout reader already refuses an order id given as empty text, so an empty one here means
// the key was left out or null.
EmailPayoutRequest readEmailStateRequest(std::string_view body) {
  EmailPayoutRequest r = readEmailPayoutRequest(body);
  if (r.orderId.empty()) throw BadRequest("\"order_id\" names the request asked about");
  return r;
}

PlayerFields readPlayerRequest(std::string_view body) { return readPlayer(RequestBody::parse(body)); }

// Reads the game directly, so readGame's own rules against an empty name and against "&" or "="
// are not applied here.
PushRequest readPushRequest(std::string_view body) {
  const RequestBody b = RequestBody::parse(body);
  PushRequest r;
  r.game = b.text(field::kGame, kMaxGameBytes);
  r.secret = b.text(field::kSecret, 256);
  return r;
}
