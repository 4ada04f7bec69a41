#include "share/ShareNet.h"

#include <climits>
#include <cstdint>

#include "bridge/HostBridge.h"
#include "core/FeatureWindows.h"
#include "core/GameSettings.h"
#include "economy/Player.h"
#include "economy/ServerAnswer.h"
#include "economy/ServerClient.h"
#include "engine/Engine.h"

namespace shareNet {

nlohmann::ordered_json playerBody(engine::Engine& engine) {
  const PlatformIdentity& platform = GameSettings::of(engine).myPlatformData;
  nlohmann::ordered_json body;
  body["openid"] = Player::of(engine).myUserInfo().openid;
  body["game"] = platform.game;
  body["channel"] = "tt";
  body["os"] = platform.os;
  return body;
}

bool loggedIn(engine::Engine& engine) { return Player::of(engine).checkHaveLogin(); }

void askLogin(engine::Engine& engine) {
  if (FeatureWindows::open(FeatureWindows::of(engine).login)) return;
  if (HostBridge* bridge = HostBridge::of(engine).current) bridge->OnWX_login();
}

void postForData(engine::Engine& engine, const std::string& code, CallBack<const nlohmann::json&> ok) {
  const std::string body = playerBody(engine).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  ServerClient::of(engine).post(code, body, [ok = std::move(ok)](std::string text) {
    auto read = readServerAnswer(text);
    const ServerAnswer* answer = std::get_if<ServerAnswer>(&read);
    if (!answer || answer->code != 0 || !answer->data.is_object()) return;
    if (ok) ok(answer->data);
  });
}

std::string readText(const nlohmann::json& o, const char* key) {
  auto it = o.find(key);
  return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

int readInt(const nlohmann::json& o, const char* key) {
  auto it = o.find(key);
  if (it == o.end() || !it->is_number_integer()) return 0;
  const auto v = it->get<int64_t>();
  return v < INT32_MIN || v > INT32_MAX ? 0 : static_cast<int>(v);
}

std::vector<InvitedFriend> readInvitations(const nlohmann::json& data) {
  std::vector<InvitedFriend> out;
  auto list = data.find("list");
  if (list == data.end() || !list->is_array()) return out;
  for (const auto& e : *list) {
    if (!e.is_object()) continue;
    out.push_back({readText(e, "headurl"), readText(e, "nickname"), readInt(e, "status"), readText(e, "uuid")});
  }
  return out;
}

}  // namespace shareNet
