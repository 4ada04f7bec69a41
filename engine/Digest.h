#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// MD5 of the bytes of `text`: 32 lower-case hexadecimal digits.
std::string md5Hex(std::string_view text);
// SHA-256 of `text`, and its HMAC under `key`: 64 lower-case hexadecimal digits.
std::string sha256Hex(std::string_view text);
std::string hmacSha256Hex(std::string_view key, std::string_view text);
// Bytes as lower-case hexadecimal, two digits a byte.
std::string hexOf(const unsigned char* bytes, std::size_t length);
// `bytes` random bytes from the system's entropy, in lower-case hexadecimal.
std::string randomHex(std::size_t bytes);

}  // namespace engine
