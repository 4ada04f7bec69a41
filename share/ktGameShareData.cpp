/*
 * Remembers which invitations have been announced, keeps that list as JSON in the preferences, and
 * picks the new ones out of a server list. loading_UserData has to run first: it sets the
 * preferences pointer, without which writeData does nothing. The check itself changes memory
 * alone, so its additions reach the store with a later writeData.
 */
#include "share/ktGameShareData.h"

#include <algorithm>

#include "core/RecordStore.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"

ktGameShareData& ktGameShareData::of(engine::Engine& engine) { return engine.services().get<ktGameShareData>(); }

showInvitationData ktGameShareData::readData(const RecordJson& j) {
  recordObject(j, Key.c_str());
  showInvitationData d;
  if (const RecordJson* list = recordMember(j, "showList"))
    for (const auto& e : recordArray(*list, "showList")) {
      recordObject(e, "showList[]");
      std::string uuid = recordText(e, "key");
      int status = recordInt(e, "Value");
      // A uuid stored twice keeps its first place and takes the last status: a=0, b=1, a=2 is read
      // as a=2, b=1.
      auto it = std::find_if(d.showList.begin(), d.showList.end(), [&](const auto& p) { return p.first == uuid; });
      if (it != d.showList.end()) it->second = status;
      else d.showList.emplace_back(std::move(uuid), status);
    }
  return d;
}

RecordJson ktGameShareData::toJson(const showInvitationData& d) {
  RecordJson list = RecordJson::array();
  for (const auto& [uuid, status] : d.showList) list.push_back({{"key", uuid}, {"Value", status}});
  RecordJson j = RecordJson::object();
  j["showList"] = std::move(list);
  return j;
}

void ktGameShareData::writeData() {
  if (prefs_) prefs_->setString(Key, dumpRecord(toJson(myData)));
}

void ktGameShareData::loading_UserData() {
  engine::Prefs& prefs = engine_.prefs();
  prefs_ = &prefs;
  myShareData = shareData{};
  tmpShowList.clear();
  // When readStoredRecord answers false, the list starts empty and is written at once, so the key
  // exists from then on.
  if (!readStoredRecord(prefs, Key, [this](const RecordJson& j) { myData = readData(j); })) {
    myData = showInvitationData{};
    writeData();
  }
}

bool ktGameShareData::isAnnounced(const std::string& uuid) {
  return std::any_of(myData.showList.begin(), myData.showList.end(),
                     [&](const auto& p) { return p.first == uuid; });
}

bool ktGameShareData::checkShow_ShareNews(const std::vector<invitationData>& list) {
  tmpShowList.clear();
  for (const auto& invitation : list) {
    // isAnnounced searches the list this loop is adding to, so a uuid repeated within one server
    // list is collected once. An invitation already announced keeps its old status even if the
    // server now sends another.
    if (isAnnounced(invitation.uuid)) continue;
    myData.showList.emplace_back(invitation.uuid, invitation.status);
    tmpShowList.push_back(invitation);
  }
  return !tmpShowList.empty();
}
