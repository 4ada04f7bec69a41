#pragma once
#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

// A whole number from lo to hi, told in plain words when it is not ("--frames: "abc" is not a
// whole number from 1 to 9223372036854775807"). A sign is never read as a wrap-around.
template <class T>
CLI::Validator wholeNumber(T lo = std::numeric_limits<T>::min(), T hi = std::numeric_limits<T>::max()) {
  const std::string range = std::to_string(lo) + " to " + std::to_string(hi);
  return CLI::Validator(
      [lo, hi, range](std::string& text) -> std::string {
        T v{};
        const char* end = text.data() + text.size();
        auto [p, ec] = std::from_chars(text.data(), end, v);
        const bool signedOk = std::numeric_limits<T>::is_signed || (!text.empty() && text.front() != '-');
        if (text.empty() || !signedOk || ec != std::errc{} || p != end || v < lo || v > hi)
          return "\"" + text + "\" is not a whole number from " + range;
        return {};
      },
      range);
}
