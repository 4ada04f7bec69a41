#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Code points of UTF-8 text; empty optional when the text is not valid UTF-8 (overlong forms,
// surrogates and values beyond U+10FFFF count as invalid).
std::optional<std::vector<char32_t>> decodeUtf8(std::string_view text);
void appendUtf8(std::string& out, char32_t cp);
std::string encodeUtf8(const std::vector<char32_t>& cps);

}  // namespace engine
