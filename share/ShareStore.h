#pragma once
#include <string>
#include <utility>
#include <vector>

#include "core/RecordStore.h"

namespace engine {
class Engine;
}

// One invited friend, as the server lists it.
struct InvitedFriend {
  std::string headurl;
  std::string nickname;
  int status = 0;  // 0 not authorised yet, 1 logged in, 2 invitation completed
  std::string uuid;
};

// The player's friendship standing, from the server; memory only.
struct ShareRecord {
  int Level = 0;
  int Exp = 0;
  int NextExp = 0;
};

// The invitations already announced: uuid -> status last announced, in announcement order.
struct ShownInvitation {
  std::vector<std::pair<std::string, int>> announced;
};

class ShareStore : public RecordStore<ShownInvitation> {
 public:
  static ShareStore& of(engine::Engine& engine);
  static const RecordFormat<ShownInvitation>& format();
  explicit ShareStore(engine::Engine& engine) : RecordStore(format()), engine_(engine) {}

  ShareRecord myShareData;
  std::vector<InvitedFriend> tmpShowList;  // found new by the last check

  void load();

  // Marks every invitation not announced before and collects them in tmpShowList; true when
  // there is any. It does not store the announced list: the share canvas writes it after a
  // check that found news, so an invitation is announced once, also across restarts.
  bool checkShow_ShareNews(const std::vector<InvitedFriend>& list);
  bool isAnnounced(const std::string& uuid) const;

 private:
  engine::Engine& engine_;
};
