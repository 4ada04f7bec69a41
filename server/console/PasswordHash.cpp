/*
 * Derives a key from a password and a salt with PBKDF2 and keeps scheme, iteration count, salt and
 * key in one '$'-separated text. hashPassword writes that text; passwordMatches splits it, derives
 * again with the salt and count found there, and compares. A malformed text gives false, whereas a
 * failure inside OpenSSL throws from derive.
 */
#include "server/console/PasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <charconv>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/Digest.h"

namespace {

// Applies to new hashes only: each stored text names its own count, so changing this leaves
// existing ones verifiable.
constexpr int kIterations = 210000;  // OWASP's figure for PBKDF2-HMAC-SHA256
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
constexpr std::string_view kScheme = "pbkdf2-sha256";

bool unhex(std::string_view text, std::vector<unsigned char>& out) {
  if (text.size() % 2) return false;
  out.clear();
  for (std::size_t i = 0; i < text.size(); i += 2) {
    unsigned v = 0;
    auto [end, ec] = std::from_chars(text.data() + i, text.data() + i + 2, v, 16);
    // Both characters must be consumed: "4g" stops after the 4 and is refused, not read as 4.
    if (ec != std::errc() || end != text.data() + i + 2) return false;
    out.push_back(static_cast<unsigned char>(v));
  }
  return true;
}

std::vector<unsigned char> derive(const std::string& password, const std::vector<unsigned char>& salt, int iterations) {
  std::vector<unsigned char> key(kHashBytes);
  if (PKCS5_PBKDF2_HMAC(password.data(), int(password.size()), salt.data(), int(salt.size()), iterations, EVP_sha256(),
                        int(key.size()), key.data()) != 1)
    throw std::runtime_error("PBKDF2 failed");
  return key;
}

}  // namespace

std::string hashPassword(const std::string& password) {
  std::vector<unsigned char> salt;
  unhex(engine::randomHex(kSaltBytes), salt);
  const std::vector<unsigned char> key = derive(password, salt, kIterations);
  return std::string(kScheme) + "$" + std::to_string(kIterations) + "$" + engine::hexOf(salt.data(), salt.size()) + "$" +
         engine::hexOf(key.data(), key.size());
}

bool passwordMatches(const std::string& password, const std::string& stored) {
  std::vector<std::string_view> parts;
  std::string_view rest = stored;
  for (std::size_t at; (at = rest.find('$')) != std::string_view::npos; rest.remove_prefix(at + 1))
    parts.push_back(rest.substr(0, at));
  // The piece after the last '$' has no separator behind it, so three '$' make the four parts.
  parts.push_back(rest);
  if (parts.size() != 4 || parts[0] != kScheme) return false;
  int iterations = 0;
  auto [end, ec] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), iterations);
  // The upper bound limits how much work one stored text can demand. The number must fill its
  // whole part, so "1000x" fails.
  if (ec != std::errc() || end != parts[1].data() + parts[1].size() || iterations < 1 || iterations > 10'000'000)
    return false;
  std::vector<unsigned char> salt, expected;
  if (!unhex(parts[2], salt) || !unhex(parts[3], expected) || expected.size() != kHashBytes) return false;
  const std::vector<unsigned char> key = derive(password, salt, iterations);
  // CRYPTO_memcmp takes the same time wherever the bytes differ. It reads key.size() bytes of both
  // sides, hence the length check on expected above.
  return CRYPTO_memcmp(key.data(), expected.data(), key.size()) == 0;
}
