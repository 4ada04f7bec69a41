// gameCash, userCash and userEmail: signed withdrawals, paid at most once per account and tier,
// and e-mail payout requests kept for review, each paid from the account's ledger with the books;
// userEmailState answers what became of one.
#include <spdlog/spdlog.h>

#include "core/CashSignature.h"
#include "core/EmailAddress.h"
#include "core/Names.h"
#include "server/GameOperations.h"
#include "server/LedgerRequests.h"
#include "server/SecretCompare.h"

namespace {
namespace field = names::wire::field;
constexpr const char* kFriendshipTooLow = "Work harder and you can redeem it!";
// The ledger types of payments: "<type>:<request id>" is the entry id of the debit.
constexpr const char* kCashOutEntry = "cash_out";
constexpr const char* kEmailPayoutEntry = "email_payout";
}  // namespace

Reply GameOperations::gameCash(std::string_view body, const std::string&) {
  return cashOut(readGameCashRequest(body), body);
}

Reply GameOperations::userCash(std::string_view body, const std::string&) {
  return cashOut(readUserCashRequest(body), body);
}

Reply GameOperations::cashOut(const CashRequest& r, std::string_view body) {
  if (secrets_.signingKey.empty())
    return Reply::bad(503, ReplyCode::NotConfigured, "cash-out is not configured on this server");
  const std::string expected =
      CashSignature::sign(r.amount, r.player.game, r.player.openid, r.goodsId, secrets_.signingKey);
  if (!sameSecret(expected, r.sign)) {
    spdlog::debug("{}: refused a request with a wrong signature for {}", r.op, r.player.openid);
    return Reply::refuse(ReplyCode::BadSignature, "the request signature does not match");
  }
  if (r.amount <= 0) return Reply::refuse(ReplyCode::TierRefused, "the cash-out amount must be positive");

  const std::string tierKey = r.goodsId ? *r.goodsId : std::to_string(r.amount);
  const int64_t now = nowMs_();
  const std::optional<std::string> token = books_.on ? readToken(body) : std::nullopt;
  const ProgressReport progress = books_.on ? readProgressReport(body) : ProgressReport{};
  // One transaction: two copies of a request arriving together cannot both pass the check,
  // and the unique withdrawal per account and tier stops them if they run on two servers.
  Reply reply = store_.write([&](GameStore::Tx& tx) -> Reply {
    if (books_.on) {
      // The books: only an account the server made, asking with its session.
      if (!tx.servesGame(r.player.game)) return unknownGame(r.player.game);
      if (auto refusal = sessionRefusal(tx, r.player.game, r.player.openid, token)) return *refusal;
    } else {
      // The old way: a correctly signed request comes from our client, and the account is
      // registered on first use.
      tx.ensureAccount(r.player.game, r.player.openid);
    }
    const CashOutFacts facts = tx.cashOutFacts(r.player.game, r.player.openid, r.op, tierKey);
    if (!facts.gameServed) return unknownGame(r.player.game);
    if (!facts.verified)
      return Reply::refuse(ReplyCode::NotVerified, "V2: the payout account has no identity verification");
    // No tier, no payment: a game pays only the amounts it lists.
    if (!facts.tier) return Reply::refuse(ReplyCode::TierRefused, "there is no such cash-out tier");
    if (facts.tier->amount != r.amount)
      return Reply::refuse(ReplyCode::TierRefused, "the amount does not match the cash-out tier");
    if (facts.paid) return Reply::refuse(ReplyCode::AlreadyPaid, "this cash-out was already paid to the account");
    // The share window checks the level as well; the payment does not rest on it. The text is
    // the window's own, which it shows for this code.
    if (facts.tier->friendship && facts.friendLevel < facts.tier->friendLevel)
      return Reply::refuse(ReplyCode::TierRefused, kFriendshipTooLow);
    if (facts.videos < facts.tier->needVideos) {
      nlohmann::ordered_json data;
      data[field::kFinish] = facts.videos;
      data[field::kNeed] = facts.tier->needVideos;
      return Reply::refuse(ReplyCode::NeedVideos, "watch more videos before this cash-out", std::move(data));
    }
    if (books_.on) {
      // The progress the request reports counts from now on, within the tables' bounds.
      raiseReported(tx, r.player.game, r.player.openid, progress);
      if (auto refusal =
              booksRefusal(tx, r.player.game, r.player.openid, r.op, tierKey, r.amount, !facts.tier->friendship))
        return *refusal;
    }

    Withdrawal w;
    w.game = r.player.game;
    w.openid = r.player.openid;
    w.op = r.op;
    w.tier = tierKey;
    w.amount = r.amount;
    w.goodsId = r.goodsId.value_or("");
    w.channel = r.player.channel;
    w.os = r.player.os;
    w.createdMs = now;
    std::optional<int64_t> id = tx.insertWithdrawal(w);
    if (!id) return Reply::refuse(ReplyCode::AlreadyPaid, "this cash-out was already paid to the account");
    if (books_.on && !facts.tier->friendship) debit(tx, r.player.game, r.player.openid, kCashOutEntry, *id, r.amount, now);
    nlohmann::ordered_json data;
    data["id"] = *id;
    data[field::kAmount] = r.amount;
    if (r.goodsId) data[field::kGoodsId] = *r.goodsId;
    return Reply::ok(std::move(data));
  });
  // Per request at debug level: the database is the record, and a flood of requests must not
  // become a flood of log lines.
  spdlog::debug("{}: {} amount {} tier {} -> {}", r.op, r.player.openid, r.amount, tierKey, reply.code());
  return reply;
}

Reply GameOperations::userEmail(std::string_view body, const std::string& remote) {
  const EmailPayoutRequest r = readEmailPayoutRequest(body);
  if (!plausibleEmail(r.email)) return Reply::refuse(ReplyCode::TierRefused, "this is not an e-mail address");
  EmailRequest stored;
  stored.game = r.game;
  stored.os = r.os;
  stored.email = r.email;
  stored.createdMs = nowMs_();
  stored.remote = remote;
  stored.amount = r.amount;
  stored.orderId = r.orderId;
  const std::string address = emailKey(r.email);
  if (books_.on) {
    // The books: the request names the account it is paid from, signed, with its session.
    if (r.amount <= 0 || r.openid.empty())
      return Reply::refuse(ReplyCode::NotLoggedIn, "log in again");
    if (secrets_.signingKey.empty())
      return Reply::bad(503, ReplyCode::NotConfigured, "cash-out is not configured on this server");
    if (!sameSecret(CashSignature::sign(r.amount, r.game, r.openid, std::nullopt, secrets_.signingKey), r.sign))
      return Reply::refuse(ReplyCode::BadSignature, "the request signature does not match");
    stored.openid = r.openid;
  }

  // The request is kept for a person to review and pay (without the books it names no account),
  // and no address or client may file more than a few a day. One that names an amount is kept once per
  // address, amount and order, so the retry of an order whose answer was lost is refused as
  // already filed, not filed twice (and not counted again), while another player's order to
  // the same address is a request of its own. A request without an order id is held to once
  // per address and amount, as the clients that send none expect.
  constexpr const char* kFiled = "this cash-out was already asked for with this address";
  return store_.write([&](GameStore::Tx& tx) -> Reply {
    if (!tx.servesGame(r.game)) return unknownGame(r.game);
    if (tx.emailRequestFiled(stored)) return Reply::refuse(ReplyCode::AlreadyPaid, kFiled);
    // The limits are the player's day's, so they follow the server clock.
    const int64_t day = clockNowMs(tx) / (24 * 3600 * 1000);
    const bool tooMany = tx.countPayoutRequest("email", address, day) > limits_.perEmailPerDay ||
                         (!remote.empty() && tx.countPayoutRequest("remote", remote, day) > limits_.perRemotePerDay);
    if (tooMany) return Reply::refuse(ReplyCode::TooManyRequests, "too many payout requests today; try again tomorrow");
    if (books_.on) {
      if (auto refusal = sessionRefusal(tx, r.game, r.openid, r.token)) return *refusal;
      if (auto refusal = booksRefusal(tx, r.game, r.openid, "userEmail", std::to_string(r.amount), r.amount))
        return *refusal;
    }
    const std::optional<int64_t> id = tx.insertEmailRequest(stored);
    if (!id) return Reply::refuse(ReplyCode::AlreadyPaid, kFiled);
    // Filed is debited: a refusal of the request gives the amount back with an entry of its own.
    if (books_.on) debit(tx, r.game, r.openid, kEmailPayoutEntry, *id, r.amount, stored.createdMs);
    nlohmann::ordered_json data;
    data["id"] = *id;
    return Reply::ok(std::move(data));
  });
}

Reply GameOperations::userEmailState(std::string_view body, const std::string&) {
  const EmailPayoutRequest r = readEmailStateRequest(body);
  // The client asks with the address and its own order id, which it alone knows (128 random
  // bits): the answer tells no one else of a request.
  const std::optional<EmailRequest> found =
      store_.read([&](GameStore::Tx& tx) { return tx.findEmailRequest(r.game, r.email, r.orderId); });
  if (!found) return Reply::refuse(ReplyCode::NoSuchRequest, "there is no such payout request");
  nlohmann::ordered_json data;
  data[field::kOrderId] = found->orderId;
  data[field::kAmount] = found->amount;
  data[field::kPayoutStatus] = found->status;
  if (found->status == "paid") data[field::kReference] = found->reference;
  if (found->status == "refused") data[field::kReason] = found->reason;
  return Reply::ok(std::move(data));
}
