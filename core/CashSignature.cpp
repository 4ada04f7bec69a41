/*
 * Builds the text a cash-out signature covers and hashes it; sign passes its arguments straight to
 * text.
 */
#include "core/CashSignature.h"

#include <algorithm>

#include "engine/Digest.h"

std::string CashSignature::text(int64_t amount, const std::string& game, const std::string& openid,
                                const std::optional<std::string>& goodsId, const std::string& key) {
  std::string t = "amount=" + std::to_string(amount) + "&gameid=" + game;
  // An absent product number leaves the field out; an empty one still adds "&goods_id=".
  if (goodsId) t += "&goods_id=" + *goodsId;
  t += "&openid=" + openid + "&key=" + key;
  return t;
}

std::string CashSignature::sign(int64_t amount, const std::string& game, const std::string& openid,
                                const std::optional<std::string>& goodsId, const std::string& key) {
  return engine::md5Hex(text(amount, game, openid, goodsId, key));
}

bool CashSignature::fieldFits(std::string_view value) {
  // The unsigned char keeps UTF-8 bytes from 0x80 up from comparing as negative and failing the
  // control test.
  return std::none_of(value.begin(), value.end(), [](unsigned char c) { return c == '&' || c == '=' || c < 0x20 || c == 0x7f; });
}
