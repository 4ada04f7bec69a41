/*
 * Shows how far a check-in card has come and signs the current day. CheckInStore holds the state
 * and the card keeps no count of its own, so refresh() has to follow each signing.
 */
#include "wallet/WalletCheckInDay.h"

#include <string>

#include "core/Names.h"
#include "core/Texts.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/ScreenHooks.h"
#include "wallet/CheckInStore.h"
#include "wallet/WalletWindowMenu2.h"

int WalletCheckInDay::firstDay() const {
  return id == 1 ? 1 : id == 2 ? WalletWindowMenu2::day1 : WalletWindowMenu2::day2;
}

int WalletCheckInDay::lastDay() const {
  return id == 1 ? WalletWindowMenu2::day1 : id == 2 ? WalletWindowMenu2::day2 : WalletWindowMenu2::day3;
}

void WalletCheckInDay::refresh() {
  CheckInStore& signin = CheckInStore::of(engine());
  // Both ends count: a card from day 3 to day 7 has n = 5. On day 4 p is 1 before signing and 2
  // after it.
  const int n = lastDay() - firstDay() + 1;
  // Not clamped: a card whose days have not come yet shows a negative count.
  const int p = signin.today() - firstDay() + (signin.isPass() ? 1 : 0);
  if (parts.lbDay)
    parts.lbDay->text = Texts::of(engine()).format("需签到{}天 <color=#EB564F>({}/{})</color>", n, p, n);
  // An active button on a signed day, or an inactive one on an unsigned day, is the mismatch
  // tested here; setActive is called only then.
  if (parts.BtnSignin && parts.BtnSignin->activeSelf() == signin.isPass()) parts.BtnSignin->setActive(!signin.isPass());
}

void WalletCheckInDay::Signin() {
  engine::Engine& e = engine();
  CheckInStore& signin = CheckInStore::of(e);
  if (signin.isPass()) return;
  if (signin.today() != 2) {
    signin.signinCompete();
    refresh();
    return;
  }
  namespace label = names::analytics::video::label;
  // The card may be gone when the video ends. The day is signed regardless, and the weak reference
  // skips only the refresh.
  requestScreenVideo(e, label::kWalletCheckIn, "签到视频", [&e, card = engine::WeakRef<WalletCheckInDay>(this)] {
    CheckInStore::of(e).signinCompete();
    if (card) card->refresh();
  });
}
