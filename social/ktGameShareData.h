#pragma once
#include <string>
#include <utility>
#include <vector>

#include "core/RecordJson.h"

namespace engine {
class Prefs;
}

// One invited friend, as the server lists it.
struct invitationData {
  std::string headurl;
  std::string nickname;
  int status = 0;  // 0 not authorised yet, 1 logged in, 2 invitation completed
  std::string uuid;
};

// The player's friendship standing, from the server; memory only.
struct shareData {
  int Level = 0;
  int Exp = 0;
  int NextExp = 0;
};

// The invitations already announced: uuid -> status last announced, in announcement order.
struct showInvitationData {
  std::vector<std::pair<std::string, int>> showList;
};

class ktGameShareData {
 public:
  static inline const std::string Key = "ktGame_VLK_ShareData";

  static inline shareData myShareData;
  static inline showInvitationData myData;
  static inline std::vector<invitationData> tmpShowList;  // found new by the last check

  static void loading_UserData(engine::Prefs& prefs);
  static showInvitationData readData(const RecordJson& stored);
  static RecordJson toJson(const showInvitationData& data);
  static void writeData();

  // Marks every invitation not announced before and collects them in tmpShowList; true when
  // there is any. The announced list is stored only when the store is created.
  static bool checkShow_ShareNews(const std::vector<invitationData>& list);
  static bool isAnnounced(const std::string& uuid);

 private:
  static inline engine::Prefs* prefs_ = nullptr;
};
