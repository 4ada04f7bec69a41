#pragma once
#include <string>

// Whether two secrets are equal, in time that depends on neither their contents nor their
// lengths: both are hashed first and the digests compared in constant time.
bool sameSecret(const std::string& expected, const std::string& given);
