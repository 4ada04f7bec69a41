#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The signature of a cash-out request: MD5 over the fields in a fixed order and the signing
// key. The product number is part of it only when the request carries one.
struct CashSignature {
  static std::string text(int64_t amount, const std::string& game, const std::string& openid,
                          const std::optional<std::string>& goodsId, const std::string& key);
  static std::string sign(int64_t amount, const std::string& game, const std::string& openid,
                          const std::optional<std::string>& goodsId, const std::string& key);
  // Whether a value can stand in the signed text. The text joins the fields with "&" and "=",
  // so a value holding them could make one request's text another's (a game named
  // "G&goods_id=D" turns a signed userCash into a gameCash); control characters never belong.
  static bool fieldFits(std::string_view value);
};
