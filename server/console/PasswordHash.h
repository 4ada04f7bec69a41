#pragma once
#include <string>

// Operators' passwords, kept as "pbkdf2-sha256$ITERATIONS$SALT$HASH" (hex): a random salt of
// its own and enough rounds that a stolen table is slow to guess from.
std::string hashPassword(const std::string& password);
// False also for a stored text that is not of that form.
bool passwordMatches(const std::string& password, const std::string& stored);

// Random bytes from OpenSSL as hex, for tokens; throws when there is no randomness.
std::string randomHex(int bytes);
// SHA-256 as hex.
std::string sha256Hex(const std::string& text);
