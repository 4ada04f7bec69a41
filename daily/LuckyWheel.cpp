/*
 * Reads and edits the wheel part of the user record, holding no state of its own. Readings go
 * through state() and edits through Player::edit, which hands the record to a small function that
 * alters it in place.
 */
#include "daily/LuckyWheel.h"

#include <algorithm>

#include "core/GameSettings.h"
#include "economy/CashTables.h"
#include "economy/Player.h"

namespace {

// By balance bracket, in cents; the reduced table is the isSp build's.
constexpr const CashTable& kPrizes = wheelTable;
constexpr const CashTable& kPrizesSp = wheelTableSp;

const WheelState& state(engine::Engine& engine) { return Player::of(engine).record().wheel; }

// Takes a plain function pointer, so only lambdas without captures fit; setDoubled and claimBox
// need a value and call Player::edit themselves.
bool change(engine::Engine& engine, void (*edit)(WheelState&)) {
  return Player::of(engine).edit([edit](UserRecord& r) { edit(r.wheel); });
}

}  // namespace

namespace luckyWheel {

int tickets(engine::Engine& engine) { return state(engine).tickets; }

void addTicket(engine::Engine& engine) {
  change(engine, [](WheelState& w) { w.tickets += 1; });
}

bool useTicket(engine::Engine& engine) {
  if (tickets(engine) <= 0) return false;
  // The result is that of the edit, so a ticket counts as spent only if the edit reports success.
  return change(engine, [](WheelState& w) { w.tickets -= 1; });
}

int videosLeft(engine::Engine& engine) { return state(engine).videosLeft; }

void spendVideo(engine::Engine& engine) {
  if (videosLeft(engine) <= 0) return;
  change(engine, [](WheelState& w) { w.videosLeft -= 1; });
}

bool doubled(engine::Engine& engine) { return state(engine).doubled != 0; }

void setDoubled(engine::Engine& engine, bool doubled) {
  const int value = doubled ? 1 : 0;
  // Setting the value it already has skips the edit, and with it a needless write.
  if (state(engine).doubled == value) return;
  Player::of(engine).edit([value](UserRecord& r) { r.wheel.doubled = value; });
}

int spins(engine::Engine& engine) { return state(engine).spins; }

void addSpin(engine::Engine& engine) {
  change(engine, [](WheelState& w) { w.spins += 1; });
}

bool boxClaimed(engine::Engine& engine, int id) {
  const auto& boxes = state(engine).claimedBoxes;
  return std::find(boxes.begin(), boxes.end(), id) != boxes.end();
}

void claimBox(engine::Engine& engine, int id) {
  Player::of(engine).edit([id](UserRecord& r) {
    auto& boxes = r.wheel.claimedBoxes;
    // The id is looked up again inside the edit, so claiming a box twice leaves a single entry.
    if (std::find(boxes.begin(), boxes.end(), id) == boxes.end()) boxes.push_back(id);
  });
}

float cashPrize(engine::Engine& engine, engine::Random& random) {
  Player& player = Player::of(engine);
  if (!player.hasUserData()) return 0.f;
  return drawCash(GameSettings::of(engine).isSp ? kPrizesSp : kPrizes, player.getCash(), random);
}

void rollOver(UserRecord& record) {
  WheelState& w = record.wheel;
  // Tickets are topped up, not added: 0 or 1 becomes 2, while 5 stays 5. Videos are reset to 10
  // whatever was left. The doubling mark, the spins and the claimed boxes carry over to the new
  // day.
  if (w.tickets <= 1) w.tickets = 2;
  w.videosLeft = 10;
}

}  // namespace luckyWheel
