#pragma once
#include <string>

// Operators' passwords, kept as "pbkdf2-sha256$ITERATIONS$SALT$HASH" (hex): a random salt of
// its own and enough rounds that a stolen table is slow to guess from.
std::string hashPassword(const std::string& password);
// False also for a stored text that is not of that form.
bool passwordMatches(const std::string& password, const std::string& stored);
