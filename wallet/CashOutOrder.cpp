#include "wallet/CashOutOrder.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>
#include <random>

#include "core/CashCents.h"
#include "core/CashSignature.h"
#include "core/GameSettings.h"
#include "core/Names.h"
#include "economy/PaidTiers.h"
#include "economy/Player.h"
#include "economy/ServerBooks.h"
#include "economy/WalletHistory.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "wallet/PayoutOutcomes.h"

using Json = nlohmann::ordered_json;

namespace {

namespace stored = names::prefs::cashOutOrder;
namespace field = names::wire::field;
namespace ops = names::wire::op;

}  // namespace

std::optional<CashOutOrder> CashOutOrder::pending(engine::Engine& engine) {
  engine::Prefs& prefs = engine.prefs();
  const std::string text = prefs.getString(names::prefs::kCashOutOrder);
  if (text.empty()) return std::nullopt;
  const Json j = Json::parse(text, nullptr, false);
  try {
    if (!j.is_object()) throw std::runtime_error("not an object");
    CashOutOrder o;
    o.op = j.at(stored::kOp).get<std::string>();
    o.body = j.at(stored::kBody).get<std::string>();
    o.flags = j.at(stored::kFlags).get<std::string>() == stored::kEmailFlags ? Flags::Email : Flags::CashOut;
    o.tier = j.at(stored::kTier).get<int>();
    o.amount = j.at(stored::kAmount).get<float>();
    o.label = j.at(stored::kLabel).get<std::string>();
    o.debit = j.at(stored::kDebit).get<bool>();
    if (o.op != ops::kGameCash && o.op != ops::kUserCash && o.op != ops::kUserEmail)
      throw std::runtime_error("unknown operation");
    return o;
  } catch (const std::exception& e) {
    spdlog::warn("the stored cash-out order is unusable ({}); it is dropped", e.what());
    prefs.deleteKey(names::prefs::kCashOutOrder);
    return std::nullopt;
  }
}

void CashOutOrder::keep(engine::Engine& engine) const {
  Json j;
  j[stored::kOp] = op;
  j[stored::kBody] = body;
  j[stored::kFlags] = flags == Flags::Email ? stored::kEmailFlags : stored::kCashOutFlags;
  j[stored::kTier] = tier;
  j[stored::kAmount] = amount;
  j[stored::kLabel] = label;
  j[stored::kDebit] = debit;
  engine.prefs().setString(names::prefs::kCashOutOrder, j.dump());
}

void CashOutOrder::drop(engine::Engine& engine) {
  if (engine.prefs().hasKey(names::prefs::kCashOutOrder)) engine.prefs().deleteKey(names::prefs::kCashOutOrder);
}

bool CashOutOrder::paidBefore(engine::Engine& engine) const {
  if (flags == Flags::Email) return PaidTiers::email(engine).GetCashOutData(tier) == 1;
  return PaidTiers::cashOut(engine).GetCashOutData(tier) == 1;
}

void CashOutOrder::settlePaid(engine::Engine& engine) const {
  Player& data = Player::of(engine);
  engine.prefs().transaction([&] {
    // A repeat answer for a tier already settled changes nothing but the pending order.
    if (!paidBefore(engine)) {
      if (flags == Flags::Email)
        PaidTiers::email(engine).CashOutComplete(tier);
      else
        PaidTiers::cashOut(engine).CashOutComplete(tier);
      WalletHistory::of(engine).addWalletData({-amount, label, engine::Clock::dateTime(engine.clock().now())});
      if (debit) data.addCash(-amount);
      // An e-mail payout is only filed: a person pays or refuses it later.
      if (op == ops::kUserEmail) rememberFiledPayout(engine, body, amount, debit);
    }
    drop(engine);
  });
}

namespace {

// The session of a server that keeps the books; an old server reads past it.
void addSession(engine::Engine& engine, Json& j) {
  const ServerBooks& books = ServerBooks::of(engine);
  if (!books.hasSession()) return;
  j[field::kToken] = books.token();
  // What the tier's conditions rest on, as the game has it now.
  const ServerBooks::Progress now = books.progress();
  if (now.missionPoints >= 0) j[field::kMissionPoints] = now.missionPoints;
  if (now.workLevel >= 0) j[field::kWorkLevel] = now.workLevel;
}

Json playerFields(engine::Engine& engine) {
  const GameSettings& common = GameSettings::of(engine);
  Json j;
  j[field::kOpenid] = Player::of(engine).myUserInfo().openid;
  j[field::kGame] = common.myPlatformData.game;
  j[field::kChannel] = names::wire::kChannel;
  j[field::kOs] = common.myPlatformData.os;
  addSession(engine, j);
  return j;
}

// 128 random bits in hexadecimal.
std::string newOrderId() {
  std::random_device device;
  std::uniform_int_distribution<int> nibble(0, 15);
  std::string id;
  for (int i = 0; i < 32; ++i) id += "0123456789abcdef"[nibble(device)];
  return id;
}

}  // namespace

std::string gameCashBody(engine::Engine& engine, float amount) {
  Json j = playerFields(engine);
  const int64_t cents = centsOf(amount);
  j[field::kAmount] = cents;
  j[field::kSign] = CashSignature::sign(cents, j[field::kGame].get<std::string>(), j[field::kOpenid].get<std::string>(),
                                       std::nullopt, GameSettings::of(engine).signingKey);
  return j.dump();
}

std::string userCashBody(engine::Engine& engine, float amount, const std::string& goodsId) {
  Json j = playerFields(engine);
  const int64_t cents = centsOf(amount);
  j[field::kAmount] = cents;
  j[field::kGoodsId] = goodsId;
  j[field::kSign] = CashSignature::sign(cents, j[field::kGame].get<std::string>(), j[field::kOpenid].get<std::string>(),
                                       goodsId, GameSettings::of(engine).signingKey);
  return j.dump();
}

std::string userEmailBody(engine::Engine& engine, float amount, const std::string& email) {
  Json j;
  j[field::kGame] = GameSettings::of(engine).myPlatformData.game;
  j[field::kOs] = 0;
  j[field::kEmail] = email;
  // The amount and the order's own id make a repeat of this request recognisable to the
  // server, and tell it from another player's request to the same address. The id comes from
  // the system's entropy, not the game's seeded draws: two games of one seed are two players.
  j[field::kAmount] = centsOf(amount);
  j[field::kOrderId] = newOrderId();
  // With the books, the request names the account it is paid from, signed.
  if (ServerBooks::of(engine).hasSession()) {
    const std::string openid = Player::of(engine).myUserInfo().openid;
    j[field::kOpenid] = openid;
    addSession(engine, j);
    j[field::kSign] = CashSignature::sign(centsOf(amount), j[field::kGame].get<std::string>(), openid, std::nullopt,
                                         GameSettings::of(engine).signingKey);
  }
  return j.dump();
}
