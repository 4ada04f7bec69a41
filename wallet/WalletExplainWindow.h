#pragma once
#include "engine/Component.h"

namespace engine {
class Text;
}
class WalletWindows;

// How cashing out works: a title and three tips from the label table.
class WalletExplainWindow : public engine::Component {
 public:
  struct Parts {
    WalletWindows* windows = nullptr;
    engine::Text* lbTitle = nullptr;
    engine::Text* lbTips[3] = {};
  };
  Parts parts;

  void onEnable() override;
  void Close();
};
