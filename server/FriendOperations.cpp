// userInvite and userInfo: the invitations of an account and its friendship standing.
#include "server/GameOperations.h"
#include "server/PlayerFields.h"

Reply GameOperations::userInvite(const RequestBody& b) {
  const PlayerFields p = PlayerFields::read(b);
  std::vector<Invitation> list = store_.write([&](GameStore::Tx& tx) { return tx.invitations(p.game, p.openid); });
  nlohmann::ordered_json items = nlohmann::ordered_json::array();
  int64_t success = 0;
  for (const Invitation& inv : list) {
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
  data["un_success"] = int64_t(list.size()) - success;
  return Reply::ok(std::move(data));
}

Reply GameOperations::userInfo(const RequestBody& b) {
  const PlayerFields p = PlayerFields::read(b);
  // An account the server has not seen yet stands at zero.
  Account a = store_.write([&](GameStore::Tx& tx) { return tx.findAccount(p.game, p.openid); }).value_or(Account{});
  nlohmann::ordered_json data;
  data["friend_level"] = a.friendLevel;
  data["friend_exp"] = a.friendExp;
  data["next_exp"] = a.nextExp;
  return Reply::ok(std::move(data));
}
