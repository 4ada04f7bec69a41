/*
 * Hashes a text with OpenSSL's MD5 and returns lowercase hex, throwing when the digest fails.
 */
#include "engine/Digest.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace engine {

std::string md5Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1)
    throw std::runtime_error("MD5 digest is not available");
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High nibble first: byte 0x3a becomes "3a", and 16 bytes give 32 characters.
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 0x0f];
  }
  return out;
}

}  // namespace engine
