#pragma once
#include <cstdint>
#include <string>

#include "server/RequestBody.h"

// The identity fields most requests carry.
struct PlayerFields {
  std::string openid;
  std::string game;
  std::string channel;
  int64_t os = 0;

  static PlayerFields read(const RequestBody& b);
};

// Field limits shared by the operations.
inline constexpr std::size_t kMaxOpenidBytes = 128;
inline constexpr std::size_t kMaxGameBytes = 64;
inline constexpr std::size_t kMaxChannelBytes = 32;
