#pragma once
#include <string>

#include "economy/PictureFetch.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "share/ShareStore.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// One invited friend in the friends list or the news window: the head picture, the name and
// the mark of the invitation's state (logged in, or completed). A friend who has not
// authorised yet shows the default head and "未授权用户" whatever name the server sent.
class FriendRow : public engine::Component, public engine::Referable {
 public:
  struct Parts {
    engine::Image* headImg = nullptr;
    engine::Text* lbName = nullptr;
    engine::GameObject* loginMark = nullptr;
    engine::GameObject* successMark = nullptr;
  } parts;

  static constexpr const char* DefaultHead = "share_head_default";
  static constexpr const char* Unauthorised = "未授权用户";

  void setData(const InvitedFriend& invitation);
  // Fetches the head picture: shown when it arrives, the placeholder when it is no picture,
  // unchanged when it cannot be fetched. A later call replaces an earlier one still on its way.
  void SetImgHead(const std::string& url);

  void onDestroy() override;

 private:
  PictureFetch::Ticket pending_ = 0;
};

// Shows a fetched picture on an image by the fetch's outcome: the picture, the placeholder, or
// nothing changed. Shared by every image filled from the network.
void showFetched(engine::Image* image, const PictureFetch::Result& result);
