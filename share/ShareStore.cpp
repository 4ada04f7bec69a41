/*
 * Remembers which invitations were announced, so that each uuid makes news once. A check compares
 * the server's list with the record and leaves the new ones in tmpShowList; saving is up to the
 * caller.
 */
#include "share/ShareStore.h"

#include <algorithm>

#include "core/Names.h"
#include "engine/Engine.h"

ShareStore& ShareStore::of(engine::Engine& engine) { return engine.services().get<ShareStore>(); }

const RecordFormat<ShownInvitation>& ShareStore::format() {
  namespace key = names::record::share;
  // Built at the first call and kept until the program ends, so references to it stay valid.
  static const RecordFormat<ShownInvitation> format{
      names::stores::kShare, {},
      objectValue<ShownInvitation>({
          {key::kAnnounced, &ShownInvitation::announced, keyedCountsValue<std::string>(key::kUuid, key::kStatus)},
      })};
  return format;
}

void ShareStore::load() {
  // The standing and the news list are not part of the record, so they are cleared by hand.
  myShareData = ShareRecord{};
  tmpShowList.clear();
  RecordStore::load(engine_.prefs());
}

bool ShareStore::isAnnounced(const std::string& uuid) const {
  const auto& announced = record().announced;
  return std::any_of(announced.begin(), announced.end(), [&](const auto& p) { return p.first == uuid; });
}

bool ShareStore::checkShow_ShareNews(const std::vector<InvitedFriend>& list) {
  tmpShowList.clear();
  for (const auto& invitation : list) {
    if (isAnnounced(invitation.uuid)) continue;
    // Marked at once, so a uuid listed twice in one answer is collected once. A later change of
    // status alone makes no news.
    record().announced.emplace_back(invitation.uuid, invitation.status);
    tmpShowList.push_back(invitation);
  }
  return !tmpShowList.empty();
}
