#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/CallBack.h"
#include "economy/PictureFetch.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class ShareCanvasManager;

// One promoted game of the push service.
struct PromotedGame {
  std::string name;
  std::string bigIconUrl;
  std::string miniIconUrl;
  std::string downloadUrl;
  std::string detailed;
};

// The push service's answer: its games in order when "code" is 0 and "data" is an array;
// empty otherwise. Missing or non-text keys read as "".
std::optional<std::vector<PromotedGame>> readPushList(const std::string& answer);

// One dot of the carousel: its game's index, its selection mark, and what pressing it does.
class CrossPromotionDot : public engine::Component {
 public:
  int itemId = 0;
  engine::GameObject* showImg = nullptr;
  CallBack<int> action;

  void setData(int id, CallBack<int> onPressed);
  void setChosen(bool chosen);
  void onPressed();
};

// The cross-promotion panel: one promoted game at a time (name, description, a large and a
// small picture), advancing by itself every 5 s of game time while it shows, dots to jump to a
// game, and a download button that hands the game's title and link to the host. The list and
// the game shown survive closing; only a successful answer replaces them.
class CrossPromotionPanel : public engine::Component, public engine::Referable {
 public:
  struct Parts {
    ShareCanvasManager* mgr = nullptr;
    engine::Image* bigIcon = nullptr;
    engine::Image* miniIcon = nullptr;
    engine::Text* lbTitle = nullptr;
    engine::Text* lbDescribe = nullptr;
    engine::GameObject* chooseItemList = nullptr;
    float dotPitch = 40;
  } parts;

  static constexpr const char* ChooseItemTemplate = "Share/Item/NeiDao_ChooseItem";
  static constexpr float CarouselSeconds = 5.f;
  static constexpr const char* Started = "开始下载";

  std::vector<PromotedGame> myPushData;
  int dataId = 0;

  void moveLeftItem();
  void moveRightItem();
  void JumpItme(int id);
  void onDownload();
  void Close();

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void fill();
  void showGame();
  void markDots();
  void buildDots();
  void scheduleCarousel();
  void loadPicture(engine::Image* image, const std::string& url, PictureFetch::Ticket& pending);

  std::vector<CrossPromotionDot*> dots_;
  PictureFetch::Ticket bigPending_ = 0, miniPending_ = 0;
  uint64_t pushTicket_ = 0;
};
