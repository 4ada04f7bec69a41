/*
 * Builds a PlayerFields from a request body, passing each read its own limits.
 */
#include "server/PlayerFields.h"

PlayerFields PlayerFields::read(const RequestBody& b) {
  PlayerFields p;
  p.openid = b.text("openid", kMaxOpenidBytes);
  // Only openid gets an emptiness check here.
  if (p.openid.empty()) throw BadRequest("\"openid\" must not be empty");
  p.game = b.text("game", kMaxGameBytes);
  p.channel = b.text("channel", kMaxChannelBytes);
  p.os = b.integer("os", INT32_MIN, INT32_MAX);
  return p;
}
