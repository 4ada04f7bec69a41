#pragma once

namespace engine {

// Box2D sets up its table of contact kinds the first time any world makes a contact, without a
// lock. Call this once on one thread before worlds step on several threads at once; later calls
// do nothing. (Box2D's own statistics counters, b2_gjkCalls and b2_toi*, stay shared: they are
// written by every world and read by no one.)
void preparePhysicsForThreads();

}  // namespace engine
