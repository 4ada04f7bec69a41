#pragma once
#include "engine/Component.h"

class Ball;
class Praise;
class PacketCounter;

// Plugs the red packets and the praise into the field while the level scene runs: red-packet
// bubbles get their decoration, a removed one flies to the packet counter, where it is counted
// and pays its tiny credit into the balance, and a long pop sequence shows the praise.
class FieldPackets : public engine::Component {
 public:
  static constexpr float kBubbleTick = 0.005f;              // what one arriving bubble pays
  static constexpr const char* kTickLabel = "Bubble red envelope";

  engine::Transform* target = nullptr;  // "Popo_target": where the bubbles fly
  PacketCounter* counter = nullptr;
  Praise* praise = nullptr;

  void onEnable() override;
  void onDisable() override;

  void addRedDecoration(Ball& ball);
  void flyRedPackToTarget(Ball& ball);
  // A bubble reached the counter.
  void arrived();
};
