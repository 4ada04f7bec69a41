#pragma once
#include <string>

#include "core/CallBack.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// Steps the daily windows (sign-in, newcomer missions, lucky wheel) share.
namespace daily {

// A floating tip; nothing while the scene shows none.
void tip(engine::Engine& engine, const std::string& text);
std::string uiText(engine::Engine& engine, int n);
std::string newsText(engine::Engine& engine, int n);
// A rewarded video labelled `type` / `typeCn` for the pacing and the analytics; `watched` runs
// when the host says it was watched. No failure action: the bridge tells the player itself.
void requestVideo(engine::Engine& engine, const std::string& type, const std::string& typeCn, CallBack<> watched);
// Credits `amount` (already passed through capBalance) with its history label and opens the
// cash window over whatever is shown. `claim` records what was paid for in the same
// transaction, so a claim is never stored without its money nor paid twice.
void payCash(engine::Engine& engine, float amount, const std::string& label, const CallBack<>& claim = {},
             bool showCashWindow = true);
// Closes a popup through its handler (its closing sound and animation), or hides it.
void closePopup(engine::GameObject& popup);

}  // namespace daily
