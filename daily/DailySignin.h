#pragma once

namespace engine {
class Engine;
}
struct UserRecord;

// The daily sign-in's state in the user record: the seven-day calendar's day and whether today
// is signed, and the continuous streak's day and whether today counts. Changes are written at
// once; before the user record is loaded nothing changes.
namespace dailySignin {

void signToday(engine::Engine& engine);
void signStreakToday(engine::Engine& engine);

// The sign-in's part of the day rollover of the user record: a signed day moves the calendar on;
// a signed streak day moves the streak on up to maxStreak, a missed one breaks a streak that is
// not complete.
void rollOver(UserRecord& record, int maxStreak);

}  // namespace dailySignin
