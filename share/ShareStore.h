#pragma once
#include <string>
#include <utility>
#include <vector>

#include "core/RecordJson.h"

namespace engine {
class Engine;
class Prefs;
}  // namespace engine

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
  std::vector<std::pair<std::string, int>> showList;
};

class ShareStore {
 public:
  static ShareStore& of(engine::Engine& engine);
  explicit ShareStore(engine::Engine& engine) : engine_(engine) {}

  static inline const std::string Key = "ktGame_VLK_ShareData";

  ShareRecord myShareData;
  ShownInvitation myData;
  std::vector<InvitedFriend> tmpShowList;  // found new by the last check

  void loading_UserData();
  static ShownInvitation readData(const RecordJson& stored);
  static RecordJson toJson(const ShownInvitation& data);
  void writeData();

  // Marks every invitation not announced before and collects them in tmpShowList; true when
  // there is any. It does not store the announced list: the share canvas writes it after a
  // check that found news, so an invitation is announced once, also across restarts.
  bool checkShow_ShareNews(const std::vector<InvitedFriend>& list);
  bool isAnnounced(const std::string& uuid);

 private:
  engine::Engine& engine_;
  engine::Prefs* prefs_ = nullptr;
};
