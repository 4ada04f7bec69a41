/*
 * Draws the host screens with UI objects that are built once in awake and then brought in line by
 * sync. Each frame, update advances the timers and sync copies the resulting state onto the
 * banner, the toast and one shared cover, whose texts, progress bar and switch change with the
 * kind of screen shown. Input goes the other way, from the close button and the switch to the host
 * screens. host_ must be set before awake runs, because awake already ends with a sync.
 */
#include "host/HostScreensLayer.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "host/DesktopHost.h"

namespace {

using engine::Color;
using engine::Vec2;
using Kind = HostScreens::Kind;

constexpr float kHalfHeight = engine::Canvas::kReferenceSize.y / 2;
constexpr float kBannerHeight = 110;

}  // namespace

void HostScreensLayer::awake() {
  auto& root = gameObject();
  if (auto* canvas = root.getComponent<engine::Canvas>()) canvas->sortingOrder = 32000;

  // The centre lies half the banner's height, 55 units, above the lower edge, so the strip's
  // bottom meets that edge.
  auto& banner = engine::addImage(root, "Banner", "", {0, -kHalfHeight + kBannerHeight / 2},
                                  {engine::Canvas::kReferenceSize.x, kBannerHeight}, Color::rgb8(38, 42, 56));
  engine::addText(banner.gameObject(), "Label", "Advertisement", 30, {0, 0}, {680, kBannerHeight},
                  Color::rgb8(220, 220, 230));
  banner_ = &banner.gameObject();

  auto& cover = engine::addImage(root, "Cover", "", {0, 0}, engine::Canvas::kReferenceSize, Color::rgb8(10, 12, 20, 235));
  cover_ = &cover.gameObject();
  // The texts, bar, close button and switch are all created under the cover, so switching the
  // cover off hides them together.
  title_ = &engine::addText(*cover_, "Title", "", 52, {0, 220}, {640, 120}, Color::white());
  title_->bold = true;
  body_ = &engine::addText(*cover_, "Body", "", 38, {0, 60}, {640, 160}, Color::rgb8(210, 214, 230));

  auto& bar = engine::addImage(*cover_, "Progress", "", {0, -60}, {560, 18}, Color::rgb8(60, 66, 86));
  progress_ = &bar.gameObject();
  played_ = &engine::addImage(*progress_, "Played", "", {0, 0}, {560, 18}, Color::rgb8(255, 196, 64));
  // As a filled image the bar shows progress through its fill amount; its size stays 560 x 18.
  played_->type = engine::Image::Type::Filled;
  played_->fillMethod = engine::Image::FillMethod::Horizontal;

  auto& close = engine::addButton(*cover_, "Close", "", {290, 570}, {100, 100}, "×", 64);
  if (auto* img = close.gameObject().getComponent<engine::Image>()) img->color = Color::rgb8(70, 76, 96);
  // Closing can run a video's callback and bring the next queued screen to the front; the sync
  // right after shows that without waiting for the next update.
  close.onClick.addListener([this] {
    host_->screens().close();
    sync();
  });

  notice_ = &engine::addToggle(*cover_, "Notifications", "", "", {-200, -120}, {80, 80}, true);
  if (auto* box = notice_->gameObject().getComponent<engine::Image>()) box->color = Color::rgb8(90, 96, 120);
  // The first child is taken to be the check mark, and the label is added only afterwards. With no
  // child, or none with an Image, the tint is skipped.
  if (auto* check = notice_->gameObject().transform().children().empty()
                        ? nullptr
                        : notice_->gameObject().transform().children().front()->gameObject().getComponent<engine::Image>())
    check->color = Color::rgb8(90, 200, 120);
  engine::addText(notice_->gameObject(), "Label", "Allow notifications", 36, {260, 0}, {420, 80}, Color::white(),
                  engine::TextAnchor::MiddleLeft);
  // Flips the setting only when the switch differs from the host's state; without the test, a
  // change that merely follows that state would toggle it back.
  notice_->onValueChanged.addListener([this](bool on) {
    if (on != host_->screens().noticeEnabledShown()) host_->screens().toggleNotice();
  });
  auto& toastBox = engine::addImage(root, "Toast", "", {0, kHalfHeight - 160}, {640, 90}, Color::rgb8(20, 22, 32, 230));
  toastBox.raycastTarget = false;  // a note never takes a touch
  toastBox_ = &toastBox.gameObject();
  toast_ = &engine::addText(*toastBox_, "Text", "", 32, {0, 0}, {610, 90}, Color::white());
  // The note can contain text handed in by a call, such as an invite code, so it is shown without
  // markup.
  toast_->richText = false;
  sync();
}

void HostScreensLayer::update() {
  // Ticking comes before sync, so a video that runs out in this step is already gone from the
  // screen in the same frame.
  host_->screens().tick(engine().time().unscaledDeltaTime);
  sync();
}

// Can be called repeatedly, as awake, update and the close button do: the active flags are written
// only when they differ from the wanted state.
void HostScreensLayer::sync() {
  HostScreens& s = host_->screens();
  if (banner_->activeSelf() != s.banner()) banner_->setActive(s.banner());
  if (toastBox_->activeSelf() != !s.toast().empty()) toastBox_->setActive(!s.toast().empty());
  if (toast_->text != s.toast()) toast_->text = s.toast();
  const Kind kind = s.shown();
  if (cover_->activeSelf() != (kind != Kind::None)) cover_->setActive(kind != Kind::None);
  switch (kind) {
    // The cover is off here, so its old texts may stay; the next screen shown sets both again.
    case Kind::None: return;
    case Kind::Video:
      title_->text = "Rewarded video";
      body_->text = "Reward in " + std::to_string(s.secondsLeftShown()) + " s\nClosing now gives no reward";
      break;
    case Kind::Interstitial:
    case Kind::WindowAd:
      title_->text = "Advertisement";
      body_->text = "Close it to go back to the game";
      break;
    case Kind::NoticeSettings:
      title_->text = "Notifications";
      body_->text = "";
      break;
  }
  // The bar belongs to videos and the switch to the notice settings; the two advertisement kinds
  // hide both.
  const bool video = kind == Kind::Video;
  if (progress_->activeSelf() != video) progress_->setActive(video);
  if (video) played_->setFillAmount(s.videoPlayedShown());
  const bool settings = kind == Kind::NoticeSettings;
  if (notice_->gameObject().activeSelf() != settings) notice_->gameObject().setActive(settings);
  // The one switch object serves every settings screen, so it may still show the value it was
  // built with or last left at; this brings it to the value of the screen now in front.
  if (settings && notice_->isOn() != s.noticeEnabledShown()) notice_->setIsOn(s.noticeEnabledShown(), false);
}
