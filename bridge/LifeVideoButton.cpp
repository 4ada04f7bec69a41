#include "bridge/LifeVideoButton.h"

#include "bridge/HostBridge.h"
#include "core/Analytics.h"
#include "core/GameSettings.h"
#include "core/Names.h"

void LifeVideoButton::addLift() {
  Analytics& analytics = Analytics::of(engine());
  analytics.send(names::analytics::video::kLifeClick, "1");
  GameSettings& common = GameSettings::of(engine());
  common.video_Type = names::analytics::video::label::kLife;
  common.video_Type_cn = "增加体力";
  HostBridge* bridge = HostBridge::of(engine()).current;
  if (!bridge) return;
  // The answer may come after the button's screen is gone: the life is still paid, the panel
  // only shows while the button exists.
  bridge->showVideoAd([alive = std::weak_ptr<bool>(alive_), addLife = AddLife, this, &analytics] {
    analytics.send(names::analytics::video::kLifeSuccess, "1");
    if (auto a = alive.lock(); a && *a && ShowPurchased) ShowPurchased();
    if (addLife) addLife(1);
  });
}
