#include "engine/PhysicsThreads.h"

#include <box2d/box2d.h>

#include <mutex>

namespace engine {

void preparePhysicsForThreads() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Two overlapping circles, one of them moving: the first step makes their contact.
    b2World world(b2Vec2(0, 0));
    b2CircleShape circle;
    circle.m_radius = 1;
    for (b2BodyType type : {b2_staticBody, b2_dynamicBody}) {
      b2BodyDef def;
      def.type = type;
      world.CreateBody(&def)->CreateFixture(&circle, 1);
    }
    world.Step(1.f / 60.f, 1, 1);
  });
}

}  // namespace engine
