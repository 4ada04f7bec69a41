#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {
class Text;
}

// One "+amount" rise over the top bar's balance, a copy of "Prefabs/TopCashItem".
class TopCashItem : public engine::Component {
 public:
  engine::Text* lbCash = nullptr;

  // Shows "+amount" (rounded up to cents), grows in, rises and hides itself 0.6 s later.
  void ShowAni(float amount);
};

// The rises over the top bar's balance: each shown on the first idle item, a new one made when
// none is idle. The tiny credits of packet bubbles arriving one after another are summed and
// shown as one rise, 0.2 s after the last of them.
class TopCashRises : public engine::Component {
 public:
  struct Shared {
    float addMaxCash = 0;  // ticked credits not shown yet; a rise clears it
  };
  static Shared& of(engine::Engine& engine);

  static constexpr const char* ItemTemplate = "Prefabs/TopCashItem";
  static constexpr float TickQuietSeconds = 0.2f;

  std::vector<TopCashItem*> itemList;  // the manager's children

  void showItem(float amount);
  // A tiny credit reached the balance: one rise for a run of them.
  void addTick(float amount);
};
