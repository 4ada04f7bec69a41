#pragma once
#include <string>

// A queued request to open the red-packet window.
struct RedPackRequest {
  std::string name;  // kind of packet; becomes the history label of the credit
  bool isDouble = false;
  float cashNum = 0.f;
};
