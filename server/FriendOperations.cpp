// userInvite and userInfo: the invitations of an account and its friendship standing.
#include "server/GameOperations.h"

Reply GameOperations::userInvite(std::string_view body, const std::string&) {
  const PlayerFields p = readPlayerRequest(body);
  // An empty optional means only that the game is not served. An account without invitations gives
  // an empty list and still gets an ok reply, with both counts at 0.
  std::optional<std::vector<Invitation>> list = store_.read([&](GameStore::Tx& tx) -> std::optional<std::vector<Invitation>> {
    if (!tx.servesGame(p.game)) return std::nullopt;
    return tx.invitations(p.game, p.openid);
  });
  if (!list) return unknownGame(p.game);
  nlohmann::ordered_json items = nlohmann::ordered_json::array();
  int64_t success = 0;
  for (const Invitation& inv : *list) {
    // Status 2 alone counts as a success and every other status falls into un_success: statuses 2,
    // 0, 2 give success_num 2 and un_success 1.
    if (inv.status == 2) ++success;
    nlohmann::ordered_json item;
    item["headurl"] = inv.headurl;
    item["nickname"] = inv.nickname;
    item["status"] = inv.status;
    item["uuid"] = inv.uuid;
    items.push_back(std::move(item));
  }
  nlohmann::ordered_json data;
  data["list"] = std::move(items);
  data["success_num"] = success;
  data["un_success"] = int64_t(list->size()) - success;
  return Reply::ok(std::move(data));
}

Reply GameOperations::userInfo(std::string_view body, const std::string&) {
  const PlayerFields p = readPlayerRequest(body);
  // Empty only when the game is not served. An unknown account is filled with a default Account
  // inside the transaction, so the two cases stay apart below.
  std::optional<Account> a = store_.read([&](GameStore::Tx& tx) -> std::optional<Account> {
    if (!tx.servesGame(p.game)) return std::nullopt;
    // An account the server has not seen yet stands at zero.
    return tx.findAccount(p.game, p.openid).value_or(Account{});
  });
  if (!a) return unknownGame(p.game);
  nlohmann::ordered_json data;
  data["friend_level"] = a->friendLevel;
  data["friend_exp"] = a->friendExp;
  data["next_exp"] = a->nextExp;
  return Reply::ok(std::move(data));
}
