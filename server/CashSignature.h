#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The signature of a cash-out request: MD5 over the fields in a fixed order and the signing
// key. The product number is part of it only when the request carries one.
struct CashSignature {
  static std::string text(int64_t amount, const std::string& game, const std::string& openid,
                          const std::optional<std::string>& goodsId, const std::string& key);
  static std::string sign(int64_t amount, const std::string& game, const std::string& openid,
                          const std::optional<std::string>& goodsId, const std::string& key);
};
