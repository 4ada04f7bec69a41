#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

#include "host/ScriptedHost.h"

// The analytics events a scripted host received, as (id, value) pairs in order.
inline std::vector<std::pair<std::string, std::string>> analyticsEvents(const ScriptedHost& host) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& arg : host.argumentsOf("statisticalYMEvents")) {
    auto j = nlohmann::json::parse(arg);
    out.emplace_back(j.at("evenid").get<std::string>(), j.at("value").get<std::string>());
  }
  return out;
}
