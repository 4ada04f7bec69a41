#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {
class Text;
class Image;
class Animator;
}  // namespace engine

// The bubble-packet counter: how many red-packet bubbles were collected; its button opens one
// of them as a red packet.
class PacketCounter : public engine::Component {
 public:
  engine::Text* lbPopoReward = nullptr;
  engine::Image* ImgPopoReward = nullptr;
  engine::Animator* PopoAni = nullptr;  // integer "PopoNum", trigger "AddPopoNum"
  std::string PopoRewardName;

  void update() override;
  void AddAni();       // a packet bubble arrived
  void OpenRedPack();  // the button
};
