#include "scenes/StoreNotice.h"

#include "economy/Player.h"
#include "engine/Engine.h"
#include "ui/ScreenHooks.h"

namespace {

// Whether this run has said that nothing can be stored; the scene is built again for each level.
struct NotStoredSaid {
  bool said = false;
};

}  // namespace

void StoreNotice::start() {
  engine::Engine& e = engine();
  Player& data = Player::of(e);
  if (data.hasUserData() && !data.paysCash()) {
    bool& said = e.services().get<NotStoredSaid>().said;
    if (!said) showScreenTip(e, kNotStored);
    said = true;
  }
  if (data.takeRebuiltNotice()) showScreenTip(e, kRebuilt);
}
