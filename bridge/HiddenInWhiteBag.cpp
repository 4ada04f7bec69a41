/*
 * Deactivates its own game object at start when the white-bag setting is on.
 */
#include "bridge/HiddenInWhiteBag.h"

#include "core/GameSettings.h"

void HiddenInWhiteBag::start() {
  if (GameSettings::of(engine()).isKtgame_WhiteBag) gameObject().setActive(false);
}
