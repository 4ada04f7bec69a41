#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/CallBack.h"
#include "share/ShareStore.h"

namespace engine {
class Engine;
}

// What the share screens have in common: the identity every invitation request carries, the
// login test and prompt, and the reading of the server's invitation list.
namespace shareNet {

// {"openid", "game", "channel": "tt", "os"} of the logged-in player.
nlohmann::ordered_json playerBody(engine::Engine& engine);
bool loggedIn(engine::Engine& engine);
// The login prompt; without one, the host's own login.
void askLogin(engine::Engine& engine);
// Posts `code` with the player's body and hands the envelope's "data" to `ok` when the answer
// has "code" 0; any other answer, or none, is ignored (the window keeps what it shows).
void postForData(engine::Engine& engine, const std::string& code, CallBack<const nlohmann::json&> ok);
// The invitations of a "userInvite" answer's "data" -> "list", in answer order; entries that
// are not objects are passed over, missing keys read as empty or 0.
std::vector<InvitedFriend> readInvitations(const nlohmann::json& data);
// A whole number of an answer's object; 0 when it is missing or not one.
int readInt(const nlohmann::json& data, const char* key);
// A text of an answer's object; "" when it is missing or not one.
std::string readText(const nlohmann::json& data, const char* key);

}  // namespace shareNet
