/*
 * Gives the share screens their common way to the server: who the player is, whether there is a
 * login, and how answers are read. postForData builds the body with playerBody, sends it and
 * passes on just the data object of a successful answer. The read helpers turn missing or mistyped
 * values into empty ones, so callers need no checks of their own.
 */
#include "share/ShareNet.h"

#include <climits>
#include <cstdint>

#include "bridge/HostBridge.h"
#include "core/FeatureWindows.h"
#include "core/GameSettings.h"
#include "core/Names.h"
#include "economy/Player.h"
#include "economy/ServerAnswer.h"
#include "economy/ServerClient.h"
#include "engine/Engine.h"

namespace shareNet {

namespace field = names::wire::field;

// The body is returned by value, so a caller can add fields of its own, as the cash-out does with
// amount and signature. ordered_json keeps the fields in the order they are set here.
nlohmann::ordered_json playerBody(engine::Engine& engine) {
  const PlatformIdentity& platform = GameSettings::of(engine).myPlatformData;
  nlohmann::ordered_json body;
  body[field::kOpenid] = Player::of(engine).myUserInfo().openid;
  body[field::kGame] = platform.game;
  body[field::kChannel] = names::wire::kChannel;
  body[field::kOs] = platform.os;
  return body;
}

bool loggedIn(engine::Engine& engine) { return Player::of(engine).checkHaveLogin(); }

void askLogin(engine::Engine& engine) {
  // open reports whether a login window took the request; the host's login is the fallback.
  if (FeatureWindows::open(FeatureWindows::of(engine).login)) return;
  if (HostBridge* bridge = HostBridge::of(engine).current) bridge->OnWX_login();
}

void postForData(engine::Engine& engine, const std::string& code, CallBack<const nlohmann::json&> ok) {
  const std::string body = playerBody(engine).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  ServerClient::of(engine).post(code, body, [ok = std::move(ok)](std::string text) {
    auto read = readServerAnswer(text);
    const ServerAnswer* answer = std::get_if<ServerAnswer>(&read);
    // The callback can rely on an object whose keys it may look up. It may run long after the
    // request, so callers capture a WeakRef and not a plain pointer.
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
  // The range is tested on 64 bits before narrowing: 3000000000 reads as 0 and not as a wrapped
  // number. The text "3" and the fraction 3.0 already gave 0 above.
  return v < INT32_MIN || v > INT32_MAX ? 0 : static_cast<int>(v);
}

std::vector<InvitedFriend> readInvitations(const nlohmann::json& data) {
  std::vector<InvitedFriend> out;
  auto list = data.find(field::kList);
  if (list == data.end() || !list->is_array()) return out;
  for (const auto& e : *list) {
    if (!e.is_object()) continue;
    out.push_back({readText(e, field::kHeadUrl), readText(e, field::kNickname), readInt(e, field::kStatus),
                   readText(e, field::kUuid)});
  }
  return out;
}

}  // namespace shareNet
