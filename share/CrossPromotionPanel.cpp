/*
 * Shows promoted games one at a time, with dots, arrows and a timer all moving the same index,
 * dataId, into myPushData. onEnable draws the list it already has and asks for a new one; the
 * answer goes through readPushList and then fill, which redraws the game and the dots and restarts
 * the timer. The moving methods change dataId first and then call markDots and showGame, which
 * read it. Requests are kept as tickets, where 0 means none under way, so that they can be
 * cancelled.
 */
#include "share/CrossPromotionPanel.h"

#include <nlohmann/json.hpp>

#include "bridge/HostBridge.h"
#include "core/Names.h"
#include "economy/ServerClient.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "share/FriendRow.h"
#include "share/ShareCanvasManager.h"
#include "share/ShareNet.h"
#include "ui/ScreenHooks.h"

namespace {

namespace field = names::wire::field;

// The timer is scheduled and cancelled under this name, so both calls must use the same constant.
constexpr const char* kCarousel = "moveRightItem";

}  // namespace

std::optional<std::vector<PromotedGame>> readPushList(const std::string& answer) {
  if (answer.empty()) return std::nullopt;
  // With exceptions off, bad JSON yields a discarded value, which fails the is_object test.
  const auto doc = nlohmann::json::parse(answer, nullptr, false);
  if (!doc.is_object()) return std::nullopt;
  auto code = doc.find(field::kCode);
  if (code == doc.end() || !code->is_number_integer() || code->get<int64_t>() != 0) return std::nullopt;
  auto data = doc.find(field::kData);
  if (data == doc.end() || !data->is_array()) return std::nullopt;
  // An empty data array still counts as an answer: it returns an empty list, not nullopt, and so
  // replaces the games held.
  std::vector<PromotedGame> out;
  for (const auto& g : *data) {
    // Skipping closes the gap: of three entries with a bad second, the third becomes index 1.
    if (!g.is_object()) continue;
    using shareNet::readText;
    out.push_back({readText(g, field::kGameName), readText(g, field::kBigIcon), readText(g, field::kIconUrl),
                   readText(g, field::kDownloadUrl), readText(g, field::kPushDetailed)});
  }
  return out;
}

void CrossPromotionDot::setData(int id, CallBack<int> onPressed) {
  itemId = id;
  action = std::move(onPressed);
}

void CrossPromotionDot::setChosen(bool chosen) {
  if (showImg) showImg->setActive(chosen);
}

void CrossPromotionDot::onPressed() {
  if (action) action(itemId);
}

void CrossPromotionPanel::onEnable() {
  // The list on screen stays until the answer; a late answer fills the panel then.
  pushTicket_ = ServerClient::of(engine()).gamePush([self = engine::WeakRef<CrossPromotionPanel>(this)](std::string answer) {
    CrossPromotionPanel* w = self.get();
    if (!w) return;
    w->pushTicket_ = 0;
    if (auto list = readPushList(answer)) {
      // The old index may lie past the end of the new list.
      w->dataId = 0;
      w->myPushData = std::move(*list);
    }
    if (w->gameObject().activeInHierarchy()) w->fill();
  });
  fill();
}

void CrossPromotionPanel::onDisable() {
  cancelInvoke(kCarousel);
  // Only the list request stops here; picture fetches go on while the panel is closed and are
  // cancelled in onDestroy.
  if (pushTicket_) ServerClient::of(engine()).cancel(pushTicket_);
  pushTicket_ = 0;
}

void CrossPromotionPanel::onDestroy() {
  PictureFetch& fetch = PictureFetch::of(engine());
  for (PictureFetch::Ticket t : {bigPending_, miniPending_})
    if (t) fetch.cancel(t);
}

void CrossPromotionPanel::fill() {
  showGame();
  // Must come before markDots, which compares dataId with the itemId given to each dot here.
  buildDots();
  markDots();
  // Cancelled first so that an earlier timer does not run beside the new one.
  cancelInvoke(kCarousel);
  if (myPushData.size() > 1) scheduleCarousel();
}

void CrossPromotionPanel::scheduleCarousel() { invoke(kCarousel, CarouselSeconds, [this] { moveRightItem(); }); }

void CrossPromotionPanel::showGame() {
  const bool inside = dataId >= 0 && static_cast<std::size_t>(dataId) < myPushData.size();
  if (!inside) {
    if (parts.lbTitle) parts.lbTitle->text.clear();
    if (parts.lbDescribe) parts.lbDescribe->text.clear();
    return;
  }
  const PromotedGame& g = myPushData[dataId];
  if (parts.lbTitle) parts.lbTitle->text = g.name;
  if (parts.lbDescribe) parts.lbDescribe->text = g.detailed;
  loadPicture(parts.bigIcon, g.bigIconUrl, bigPending_);
  loadPicture(parts.miniIcon, g.miniIconUrl, miniPending_);
}

void CrossPromotionPanel::loadPicture(engine::Image* image, const std::string& url, PictureFetch::Ticket& pending) {
  if (url.empty() || !image) return;
  PictureFetch& fetch = PictureFetch::of(engine());
  // Otherwise the picture of a game already left could arrive late and cover the current one.
  if (pending) fetch.cancel(pending);
  // Tells the two slots apart by address, so callers must pass the member itself and not a copy.
  // The callback keeps this flag in place of the reference, which would dangle once the panel is
  // gone.
  const bool big = &pending == &bigPending_;
  pending = fetch.GetImage(url, [self = engine::WeakRef<CrossPromotionPanel>(this), big](const PictureFetch::Result& r) {
    CrossPromotionPanel* w = self.get();
    if (!w) return;
    (big ? w->bigPending_ : w->miniPending_) = 0;
    showFetched(big ? w->parts.bigIcon : w->parts.miniIcon, r);
  });
}

void CrossPromotionPanel::buildDots() {
  engine::Engine& e = engine();
  if (parts.chooseItemList) {
    // Dots are reused and only missing ones are made: after a list of 5 games and then one of 3,
    // two dots stay hidden.
    while (dots_.size() < myPushData.size()) {
      engine::GameObject* dot = e.instantiate(ChooseItemTemplate, &parts.chooseItemList->transform());
      auto* item = dot ? dot->getComponent<CrossPromotionDot>() : nullptr;
      // Without the break, a template lacking the component would keep this loop going forever.
      if (!item) break;
      dot->setName(dot->name() + std::to_string(dots_.size()));
      dots_.push_back(item);
    }
  }
  // The row is centred on 0: three games at pitch 40 give a width of 80 and dots at -40, 0 and 40.
  // The size is unsigned, so an empty list must not reach the subtraction.
  const float width = parts.dotPitch * static_cast<float>(myPushData.size() > 0 ? myPushData.size() - 1 : 0);
  for (std::size_t i = 0; i < dots_.size(); ++i) {
    const bool used = i < myPushData.size();
    dots_[i]->gameObject().setActive(used);
    if (!used) continue;
    dots_[i]->setData(static_cast<int>(i), [this](int id) { JumpItme(id); });
    if (auto* rect = dots_[i]->gameObject().getComponent<engine::RectTransform>())
      rect->setAnchoredPosition({-width / 2 + parts.dotPitch * static_cast<float>(i), 0});
  }
}

void CrossPromotionPanel::markDots() {
  for (CrossPromotionDot* d : dots_) d->setChosen(d->itemId == dataId);
}

void CrossPromotionPanel::moveLeftItem() {
  if (myPushData.empty()) return;
  // Restarting the timer gives the game moved to its full 5 s.
  cancelInvoke(kCarousel);
  scheduleCarousel();
  // Wraps round: with three games, 0 goes to 2.
  dataId = dataId - 1 < 0 ? static_cast<int>(myPushData.size()) - 1 : dataId - 1;
  markDots();
  showGame();
}

// Serves the right arrow and the timer alike; scheduling again on each run is what keeps the
// carousel turning.
void CrossPromotionPanel::moveRightItem() {
  if (myPushData.empty()) return;
  cancelInvoke(kCarousel);
  scheduleCarousel();
  dataId = dataId + 1 >= static_cast<int>(myPushData.size()) ? 0 : dataId + 1;
  markDots();
  showGame();
}

// Leaves a running timer alone, unlike the arrows, so the next advance may follow sooner than 5 s.
// An id outside the list shows the first game.
void CrossPromotionPanel::JumpItme(int id) {
  if (myPushData.empty()) return;
  dataId = id >= 0 && static_cast<std::size_t>(id) < myPushData.size() ? id : 0;
  markDots();
  showGame();
}

void CrossPromotionPanel::onDownload() {
  if (myPushData.empty() || dataId < 0 || static_cast<std::size_t>(dataId) >= myPushData.size()) return;
  const PromotedGame& g = myPushData[dataId];
  if (g.downloadUrl.empty()) return;
  nlohmann::ordered_json payload;
  payload[names::host::field::kTitle] = g.name;
  payload[names::host::field::kUrl] = g.downloadUrl;
  // The click is reported only if there is a host to take the link.
  if (HostBridge* bridge = HostBridge::of(engine()).current) {
    sendScreenEvent(engine(), names::analytics::share::kPromotedGameClick, g.name);
    bridge->gamePush(payload.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  }
  showScreenTip(engine(), Started);
}

void CrossPromotionPanel::Close() {
  ScreenHooks::of(engine()).click();
  if (parts.mgr) parts.mgr->hide(&gameObject());
}
