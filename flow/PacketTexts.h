#pragma once

namespace engine {
class Engine;
class Text;
}  // namespace engine

// The title and the four lines every red-packet window shows, UI texts 11 to 15 in the
// player's language, set each time the window opens.
struct PacketTexts {
  engine::Text* lbTitle = nullptr;
  engine::Text* lbTips = nullptr;
  engine::Text* lbVideoTips = nullptr;
  engine::Text* lbCollect = nullptr;
  engine::Text* lbClose = nullptr;

  void fill(engine::Engine& engine) const;
};
