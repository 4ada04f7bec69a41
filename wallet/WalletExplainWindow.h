#pragma once
#include "engine/Component.h"

namespace engine {
class Text;
}
class WalletWindows;

// How cashing out works: a title, three tips from the label table and the next cash-out.
class WalletExplainWindow : public engine::Component {
 public:
  struct Parts {
    WalletWindows* windows = nullptr;
    engine::Text* lbTitle = nullptr;
    engine::Text* lbTips[3] = {};
    engine::Text* lbNext = nullptr;  // the next cash-out and its condition
  };
  Parts parts;

  void onEnable() override;
  void Close();
};
