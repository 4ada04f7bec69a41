/*
 * Fills one row from an invitation and fetches its head picture. setData picks the row's look by
 * status; SetImgHead starts the fetch and showFetched puts the outcome on the image. pending_
 * holds the ticket of the fetch under way, 0 when there is none.
 */
#include "share/FriendRow.h"

#include "core/Texts.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kPlaceholder = "net_placeholder";
}

void showFetched(engine::Image* image, const PictureFetch::Result& result) {
  if (!image) return;
  if (result.outcome == PictureFetch::Outcome::Ready) image->sprite = result.picture;
  else if (result.outcome == PictureFetch::Outcome::NotAPicture) image->sprite = kPlaceholder;
}

void FriendRow::setData(const InvitedFriend& invitation) {
  // Both marks go off first, because a row filled again would otherwise keep the mark of its
  // previous friend.
  if (parts.loginMark) parts.loginMark->setActive(false);
  if (parts.successMark) parts.successMark->setActive(false);
  if (parts.lbName) parts.lbName->text = invitation.nickname;
  switch (invitation.status) {
    case 1:
    case 2:
      SetImgHead(invitation.headurl);
      if (engine::GameObject* mark = invitation.status == 1 ? parts.loginMark : parts.successMark) mark->setActive(true);
      break;
    case 0:
      // A fetch still running for an earlier friend would otherwise replace the default head when
      // it arrives.
      if (pending_) PictureFetch::of(engine()).cancel(pending_);
      pending_ = 0;
      if (parts.headImg) parts.headImg->sprite = DefaultHead;
      if (parts.lbName) parts.lbName->text = Texts::of(engine()).inLanguage(Unauthorised);
      break;
    // An unknown status shows the name with neither mark.
    default:
      break;
  }
}

void FriendRow::SetImgHead(const std::string& url) {
  if (url.empty()) return;
  PictureFetch& fetch = PictureFetch::of(engine());
  if (pending_) fetch.cancel(pending_);
  pending_ = fetch.GetImage(url, [self = engine::WeakRef<FriendRow>(this)](const PictureFetch::Result& r) {
    FriendRow* row = self.get();
    if (!row) return;
    row->pending_ = 0;
    showFetched(row->parts.headImg, r);
  });
}

void FriendRow::onDestroy() {
  if (pending_) PictureFetch::of(engine()).cancel(pending_);
}
