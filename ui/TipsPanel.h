#pragma once
#include <vector>

#include "engine/Component.h"
#include "ui/TipsWindow.h"

namespace engine {
class Text;
}

// One floating tip, a copy of the template "Prefabs/commonTips": its text.
class TipItem : public engine::Component {
 public:
  engine::Text* lbNews = nullptr;
};

// The scene side of the floating tips: the container object shows TipsWindow's tips as
// its children, each a copy of the template "Prefabs/commonTips".
class TipsPanel : public engine::Component, private TipsView {
 public:
  TipsWindow window{this};

  void update() override;

 private:
  void tipCreated(std::size_t index) override;
  void tipShown(std::size_t index, const std::string& text) override;
  void tipMoved(std::size_t index, float localY) override;
  void tipHidden(std::size_t index) override;

  std::vector<engine::GameObject*> items_;
};
