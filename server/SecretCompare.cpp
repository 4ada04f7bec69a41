/*
 * Compares two secrets through their SHA-256 digests, and throws rather than answering when a
 * digest cannot be made.
 */
#include "server/SecretCompare.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <stdexcept>

namespace {

void sha256(const std::string& text, unsigned char (&out)[EVP_MAX_MD_SIZE]) {
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), out, &length, EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("SHA-256 digest is not available");
}

}  // namespace

bool sameSecret(const std::string& expected, const std::string& given) {
  unsigned char a[EVP_MAX_MD_SIZE] = {};
  unsigned char b[EVP_MAX_MD_SIZE] = {};
  sha256(expected, a);
  sha256(given, b);
  // A SHA-256 digest fills the first 32 bytes; the buffers are sized for the longest digest
  // OpenSSL has.
  return CRYPTO_memcmp(a, b, 32) == 0;
}
