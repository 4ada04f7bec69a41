/*
 * Takes one cash-out tier from the press of its button to the written payment. The press passes a
 * login check, then a level check against the standing kept in ShareStore, and then a signed
 * request goes to the server. The answer comes later, so its handlers hold a weak reference and
 * allow for the tier being gone. InitData has to set the level and the amount first; both are 0
 * until then.
 */
#include "share/FriendshipCashOutTier.h"

#include <cstdint>

#include "core/CashSignature.h"
#include "core/CashText.h"
#include "core/GameSettings.h"
#include "core/Names.h"
#include "core/Texts.h"
#include "core/WalletEntry.h"
#include "economy/ServerAnswer.h"
#include "economy/ServerBooks.h"
#include "economy/ServerClient.h"
#include "economy/WalletHistory.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "share/ShareNet.h"
#include "share/ShareStore.h"
#include "ui/ScreenHooks.h"

namespace {
constexpr const char* kTooLow = "Work harder and you can redeem it!";
constexpr const char* kFailed = "Cash out failed!";

// The history keeps the entry without an amount: the tier is paid outside the game's balance,
// which the history's amounts add up to.
void recordPaid(engine::Engine& e) {
  WalletHistory::of(e).addWalletData({0.f, FriendshipCashOutTier::HistoryType, engine::Clock::dateTime(e.clock().now())});
}

// The text may read as something other than a ServerAnswer; get_if then gives null and the payment
// counts as not made. The pointer looks into read, so read has to stay a named local.
bool paid(const std::string& answer) {
  auto read = readServerAnswer(answer);
  const ServerAnswer* a = std::get_if<ServerAnswer>(&read);
  return a && a->code == 0;
}

}  // namespace

// ShareMainWindow::draw calls this at each redraw, so it may run many times for the same tier.
// Either label may be missing; the numbers are kept regardless, because the press reads them and
// not the labels.
void FriendshipCashOutTier::InitData(int level, int num) {
  cashOutLevel = level;
  cashOutNum = num;
  if (parts.lbLevel) parts.lbLevel->text = Texts::of(engine()).format("{}级", level);
  if (parts.lbCashOut) parts.lbCashOut->text = Texts::of(engine()).format("提现{}", cashText(engine(), static_cast<float>(num)));
}

void FriendshipCashOutTier::btnCashOutEvent() {
  if (!shareNet::loggedIn(engine())) return shareNet::askLogin(engine());
  statCashOut();
}

void FriendshipCashOutTier::statCashOut() {
  // Level is the last standing stored, 0 before the first answer. At Level 3 a tier of 3 goes on
  // and a tier of 5 shows the tip.
  if (ShareStore::of(engine()).myShareData.Level < cashOutLevel) return showScreenTip(engine(), kTooLow);
  Post_Cash();
}

// The rule the server checks (shared with the wallet's gameCash).
void FriendshipCashOutTier::Post_Cash() {
  engine::Engine& e = engine();
  // The amount goes out in hundredths: a tier of 5 sends 500. The cast comes before the
  // multiplication, so the product is worked out in long long and not in int.
  const long long amount = static_cast<long long>(cashOutNum) * 100;
  nlohmann::ordered_json body = shareNet::playerBody(e);
  namespace field = names::wire::field;
  body[field::kAmount] = amount;
  // The game and openid are read back from the body, so the signed values are the ones sent.
  // playerBody must have put strings there, as get<std::string>() throws on other types.
  body[field::kSign] = CashSignature::sign(amount, body[field::kGame].get<std::string>(),
                                           body[field::kOpenid].get<std::string>(), std::nullopt,
                                           GameSettings::of(e).signingKey);
  if (const ServerBooks& books = ServerBooks::of(e); books.hasSession()) body[field::kToken] = books.token();
  // The replace handler writes U+FFFD for invalid UTF-8, where the library's default handler would
  // throw.
  const std::string text = body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  ServerClient::of(e).post(
      names::wire::op::kGameCash, text,
      [self = engine::WeakRef<FriendshipCashOutTier>(this), &e](std::string answer) {
        // A living tier records the payment in answer(); returning here keeps it from being
        // recorded a second time below.
        if (FriendshipCashOutTier* item = self.get()) return item->answer(answer);
        // The window went meanwhile: a payment is still written down.
        if (paid(answer)) recordPaid(e);
      },
      [self = engine::WeakRef<FriendshipCashOutTier>(this)] {
        // A failed request has no text but ends in answer() too, so the tip is chosen in one
        // place.
        if (FriendshipCashOutTier* item = self.get()) item->answer("");
      });
}

void FriendshipCashOutTier::answer(const std::string& text) {
  engine::Engine& e = engine();
  auto read = readServerAnswer(text);
  const ServerAnswer* a = std::get_if<ServerAnswer>(&read);
  if (a && a->code == 0) return recordPaid(e);
  // For these two codes the player reads the server's own message. Other non-zero codes and
  // unreadable answers get the general tip.
  if (a && (a->code == -14 || a->code == -15)) return showScreenTip(e, a->msg);
  showScreenTip(e, kFailed);
}
