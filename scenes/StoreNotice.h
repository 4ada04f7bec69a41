#pragma once
#include "engine/Component.h"

// Tells the player at the start of play what became of the stored progress: that a damaged
// record was rebuilt from the wallet history (once, after the load that rebuilt it), or that
// the store cannot keep anything and no cash is paid (once a run). In the player's language.
class StoreNotice : public engine::Component {
 public:
  static constexpr const char* kRebuilt = "Your saved progress was damaged: the balance was rebuilt from your wallet history";
  static constexpr const char* kNotStored = "Your progress cannot be saved on this device, so no cash is paid this time";

  void start() override;
};
