/*
 * Computes digests, keyed digests and random bytes with OpenSSL and returns them as text through
 * hexOf. A failing library call throws std::runtime_error, so a caller never receives a partial or
 * empty digest in its place.
 */
#include "engine/Digest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace engine {

std::string hexOf(const unsigned char* bytes, std::size_t length) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (std::size_t i = 0; i < length; ++i) {
    // The high four bits come first: byte 0x2f becomes "2f".
    out += hex[bytes[i] >> 4];
    out += hex[bytes[i] & 0x0f];
  }
  return out;
}

namespace {

std::string digestHex(std::string_view text, const EVP_MD* md, const char* name) {
  // The buffer fits the longest digest OpenSSL has; length then tells how many bytes were really
  // written, 16 for MD5 and 32 for SHA-256.
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &length, md, nullptr) != 1)
    throw std::runtime_error(std::string(name) + " digest is not available");
  return hexOf(digest, length);
}

}  // namespace

std::string md5Hex(std::string_view text) { return digestHex(text, EVP_md5(), "MD5"); }

std::string sha256Hex(std::string_view text) { return digestHex(text, EVP_sha256(), "SHA-256"); }

std::string hmacSha256Hex(std::string_view key, std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
            text.size(), digest, &length))
    throw std::runtime_error("HMAC-SHA-256 is not available");
  return hexOf(digest, length);
}

std::string randomHex(std::size_t bytes) {
  // The string serves as a plain byte buffer, so the text returned is twice as long as bytes.
  std::string raw(bytes, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1)
    throw std::runtime_error("the system's random source is not available");
  return hexOf(reinterpret_cast<const unsigned char*>(raw.data()), bytes);
}

}  // namespace engine
