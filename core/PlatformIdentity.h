#pragma once
#include <cstdint>
#include <string>

// The installation's identity, as the host reports it; sent with server requests.
struct PlatformIdentity {
  std::string game = "Pellaro";
  std::string channel = "tt";
  int32_t os = 0;
};
