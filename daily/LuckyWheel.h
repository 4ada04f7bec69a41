#pragma once

namespace engine {
class Engine;
class Random;
}  // namespace engine
struct UserRecord;

// The lucky wheel's state in the user record: its tickets, the videos that may still earn one
// today, the spins counted toward the progress boxes, the boxes claimed, and whether the next
// prize counts twice; and the wheel's cash prizes. Every change is written at once; before the
// user record is loaded nothing changes and the readings are the defaults.
namespace luckyWheel {

int tickets(engine::Engine& engine);
void addTicket(engine::Engine& engine);
// Spends a ticket; false when none is left.
bool useTicket(engine::Engine& engine);

int videosLeft(engine::Engine& engine);
void spendVideo(engine::Engine& engine);  // never below 0

bool doubled(engine::Engine& engine);
void setDoubled(engine::Engine& engine, bool doubled);

int spins(engine::Engine& engine);
void addSpin(engine::Engine& engine);

bool boxClaimed(engine::Engine& engine, int id);
void claimBox(engine::Engine& engine, int id);  // once

// A cash prize of the wheel (and of the timed bonus's cash box), drawn from the bracket of the
// balance; 0 before the user record is loaded.
float cashPrize(engine::Engine& engine, engine::Random& random);

// The wheel's part of the day rollover of the user record: at least two tickets, ten videos again.
void rollOver(UserRecord& record);

}  // namespace luckyWheel
