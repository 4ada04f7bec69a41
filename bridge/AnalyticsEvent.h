#pragma once
#include <string>

// One analytics event as the host receives it: {"evenid": ..., "value": ...}, both texts.
struct AnalyticsEvent {
  std::string evenid;
  std::string value;

  std::string toJson() const;
};
