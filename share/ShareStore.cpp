#include "share/ShareStore.h"

#include <algorithm>

#include "core/RecordStore.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"

ShareStore& ShareStore::of(engine::Engine& engine) { return engine.services().get<ShareStore>(); }

ShownInvitation ShareStore::readData(const RecordJson& j) {
  recordObject(j, Key.c_str());
  ShownInvitation d;
  if (const RecordJson* list = recordMember(j, "showList"))
    for (const auto& e : recordArray(*list, "showList")) {
      recordObject(e, "showList[]");
      std::string uuid = recordText(e, "key");
      int status = recordInt(e, "Value");
      auto it = std::find_if(d.showList.begin(), d.showList.end(), [&](const auto& p) { return p.first == uuid; });
      if (it != d.showList.end()) it->second = status;
      else d.showList.emplace_back(std::move(uuid), status);
    }
  return d;
}

RecordJson ShareStore::toJson(const ShownInvitation& d) {
  RecordJson list = RecordJson::array();
  for (const auto& [uuid, status] : d.showList) list.push_back({{"key", uuid}, {"Value", status}});
  RecordJson j = RecordJson::object();
  j["showList"] = std::move(list);
  return j;
}

void ShareStore::writeData() {
  if (prefs_) prefs_->setString(Key, dumpRecord(toJson(myData)));
}

void ShareStore::loading_UserData() {
  engine::Prefs& prefs = engine_.prefs();
  prefs_ = &prefs;
  myShareData = ShareRecord{};
  tmpShowList.clear();
  if (!readStoredRecord(prefs, Key, [this](const RecordJson& j) { myData = readData(j); })) {
    myData = ShownInvitation{};
    writeData();
  }
}

bool ShareStore::isAnnounced(const std::string& uuid) {
  return std::any_of(myData.showList.begin(), myData.showList.end(),
                     [&](const auto& p) { return p.first == uuid; });
}

bool ShareStore::checkShow_ShareNews(const std::vector<InvitedFriend>& list) {
  tmpShowList.clear();
  for (const auto& invitation : list) {
    if (isAnnounced(invitation.uuid)) continue;
    myData.showList.emplace_back(invitation.uuid, invitation.status);
    tmpShowList.push_back(invitation);
  }
  return !tmpShowList.empty();
}
