// gameCash, userCash and userEmail: signed withdrawals, paid at most once per account and tier.
#include <spdlog/spdlog.h>

#include <algorithm>
#include <optional>

#include "server/CashSignature.h"
#include "server/GameOperations.h"
#include "server/PlayerFields.h"
#include "server/SecretCompare.h"

struct GameOperations::CashRequest {
  std::string op;
  PlayerFields player;
  int64_t amount = 0;
  std::optional<std::string> goodsId;
  std::string sign;
};

namespace {

std::string readGoodsId(const RequestBody& b) {
  std::string g = b.text("goods_id", 18);
  if (g.empty() || !std::all_of(g.begin(), g.end(), [](char c) { return c >= '0' && c <= '9'; }))
    throw BadRequest("\"goods_id\" must be a product number in decimal digits");
  return g;
}

bool plausibleEmail(const std::string& e) {
  const auto at = e.find('@');
  if (at == std::string::npos || at == 0 || at + 1 >= e.size() || e.find('@', at + 1) != std::string::npos)
    return false;
  return std::none_of(e.begin(), e.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

}  // namespace

Reply GameOperations::gameCash(const RequestBody& b) {
  CashRequest r;
  r.op = "gameCash";
  r.player = PlayerFields::read(b);
  r.amount = b.integer("amount", INT32_MIN, INT32_MAX);
  r.sign = b.text("sign", 64);
  return cashOut(r);
}

Reply GameOperations::userCash(const RequestBody& b) {
  CashRequest r;
  r.op = "userCash";
  r.player = PlayerFields::read(b);
  r.amount = b.integer("amount", INT32_MIN, INT32_MAX);
  r.goodsId = readGoodsId(b);
  r.sign = b.text("sign", 64);
  return cashOut(r);
}

Reply GameOperations::cashOut(const CashRequest& r) {
  if (secrets_.signingKey.empty())
    return Reply::bad(503, ReplyCode::NotConfigured, "cash-out is not configured on this server");
  const std::string expected =
      CashSignature::sign(r.amount, r.player.game, r.player.openid, r.goodsId, secrets_.signingKey);
  if (!sameSecret(expected, r.sign)) {
    spdlog::warn("{}: refused a request with a wrong signature for {}", r.op, r.player.openid);
    return Reply::refuse(ReplyCode::BadSignature, "the request signature does not match");
  }
  if (r.amount <= 0) return Reply::refuse(ReplyCode::TierRefused, "the cash-out amount must be positive");

  const std::string tierKey = r.goodsId ? *r.goodsId : std::to_string(r.amount);
  const int64_t now = nowMs_();
  // One transaction: two copies of a request arriving together cannot both pass the check.
  Reply reply = store_.write([&](GameStore::Tx& tx) -> Reply {
    std::optional<Account> account = tx.findAccount(r.player.game, r.player.openid);
    if (!account) {
      // A correctly signed request comes from our client: the account is registered on first use.
      account = Account{};
      account->game = r.player.game;
      account->openid = r.player.openid;
      tx.saveAccount(*account);
    }
    if (!account->verified)
      return Reply::refuse(ReplyCode::NotVerified, "V2: the payout account has no identity verification");

    int64_t needVideos = 0;
    if (tx.hasTiers(r.player.game, r.op)) {
      std::optional<CashTier> tier = tx.findTier(r.player.game, r.op, tierKey);
      if (!tier) return Reply::refuse(ReplyCode::TierRefused, "there is no such cash-out tier");
      if (tier->amount != r.amount)
        return Reply::refuse(ReplyCode::TierRefused, "the amount does not match the cash-out tier");
      needVideos = tier->needVideos;
    }
    if (tx.hasWithdrawal(r.player.game, r.player.openid, r.op, tierKey))
      return Reply::refuse(ReplyCode::AlreadyPaid, "this cash-out was already paid to the account");
    if (account->videos < needVideos) {
      nlohmann::ordered_json data;
      data["finish"] = account->videos;
      data["need"] = needVideos;
      return Reply::refuse(ReplyCode::NeedVideos, "watch more videos before this cash-out", std::move(data));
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
    nlohmann::ordered_json data;
    data["id"] = *id;
    data["amount"] = r.amount;
    if (r.goodsId) data["goods_id"] = *r.goodsId;
    return Reply::ok(std::move(data));
  });
  spdlog::info("{}: {} amount {} tier {} -> {}", r.op, r.player.openid, r.amount, tierKey, reply.code());
  return reply;
}

Reply GameOperations::userEmail(const RequestBody& b) {
  EmailRequest r;
  r.game = b.text("game", kMaxGameBytes);
  r.os = b.integer("os", INT32_MIN, INT32_MAX);
  r.email = b.text("email", 254);
  if (!plausibleEmail(r.email)) return Reply::refuse(ReplyCode::TierRefused, "this is not an e-mail address");
  r.createdMs = nowMs_();
  // The request names no account and no amount: it is kept for a person to review and pay.
  const int64_t id = store_.write([&](GameStore::Tx& tx) { return tx.insertEmailRequest(r); });
  nlohmann::ordered_json data;
  data["id"] = id;
  return Reply::ok(std::move(data));
}
