#pragma once
#include <string>

namespace engine {
class Engine;
}

// A wait or a running time as "mm:ss": whole minutes (more than 99 when it is that long) and
// the remaining whole seconds; below zero reads as 00:00.
std::string workTimeText(double seconds);

// A label that shows `seconds` as mm:ss changes next when that value passes a whole second:
// asks the resting window for a frame then (real time), counting down or up.
void wakeAtNextSecond(engine::Engine& engine, double seconds, bool countingDown);
