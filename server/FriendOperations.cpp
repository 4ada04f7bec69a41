// userInvite and userInfo: the invitations of an account and its friendship standing.
#include "core/Names.h"
#include "server/GameOperations.h"

namespace {

namespace field = names::wire::field;

}  // namespace

// The read returns nullopt only for a game that is not served, which keeps that case apart from a
// served account with no invitations; the latter gets an empty list and zero counts.
Reply GameOperations::userInvite(std::string_view body, const std::string&) {
  const PlayerFields p = readPlayerRequest(body);
  std::optional<std::vector<Invitation>> list = store_.read([&](GameStore::Tx& tx) -> std::optional<std::vector<Invitation>> {
    if (!tx.servesGame(p.game)) return std::nullopt;
    return tx.invitations(p.game, p.openid);
  });
  if (!list) return unknownGame(p.game);
  nlohmann::ordered_json items = nlohmann::ordered_json::array();
  int64_t success = 0;
  for (const Invitation& inv : *list) {
    if (inv.status == 2) ++success;
    nlohmann::ordered_json item;
    item[field::kHeadUrl] = inv.headurl;
    item[field::kNickname] = inv.nickname;
    item[field::kStatus] = inv.status;
    item[field::kUuid] = inv.uuid;
    items.push_back(std::move(item));
  }
  nlohmann::ordered_json data;
  data[field::kList] = std::move(items);
  data[field::kSuccessNum] = success;
  // Whatever does not have status 2 counts here, so five invitations of which two have status 2
  // give 2 and 3.
  data[field::kUnSuccess] = int64_t(list->size()) - success;
  return Reply::ok(std::move(data));
}

// Works inside a read and falls back to a default Account, so asking about an unknown player does
// not register one. As above, nullopt stands for an unserved game alone.
Reply GameOperations::userInfo(std::string_view body, const std::string&) {
  const PlayerFields p = readPlayerRequest(body);
  std::optional<Account> a = store_.read([&](GameStore::Tx& tx) -> std::optional<Account> {
    if (!tx.servesGame(p.game)) return std::nullopt;
    // An account the server has not seen yet stands at zero.
    return tx.findAccount(p.game, p.openid).value_or(Account{});
  });
  if (!a) return unknownGame(p.game);
  nlohmann::ordered_json data;
  data[field::kFriendLevel] = a->friendLevel;
  data[field::kFriendExp] = a->friendExp;
  data[field::kNextExp] = a->nextExp;
  return Reply::ok(std::move(data));
}
