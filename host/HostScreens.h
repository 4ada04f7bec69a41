#pragma once
#include <deque>
#include <functional>
#include <string>

// The desktop host's own screens over the game: the rewarded video, the two full-screen ads and
// the notification setting take the whole screen one at a time (later ones wait their turn);
// the native banner is a strip along the bottom. Time is real time, so a paused game does not
// stop a video.
class HostScreens {
 public:
  enum class Kind { None, Video, Interstitial, WindowAd, NoticeSettings };

  // A video counts down `seconds`, then ends as watched; closing it earlier ends it as not watched.
  void showVideo(float seconds, std::function<void(bool watched)> done);
  void showInterstitial() { queue(Kind::Interstitial); }
  void showWindowAd() { queue(Kind::WindowAd); }
  // A switch for the notification setting; `changed` runs when the player flips it.
  void showNoticeSettings(bool enabled, std::function<void(bool enabled)> changed);
  void setBanner(bool shown) { banner_ = shown; }
  // A short note from the host (a copied invite code, a page opened) that goes by itself.
  void showToast(std::string text, float seconds = 2.5f);

  void tick(float realSeconds);
  // The close button of the screen shown.
  void close();
  // The notification switch of the settings screen.
  void toggleNotice();

  Kind shown() const { return queue_.empty() ? Kind::None : queue_.front().kind; }
  std::size_t waiting() const { return queue_.empty() ? 0 : queue_.size() - 1; }
  // Whole seconds left of the video shown, as its counter reads (0 for other screens).
  int secondsLeftShown() const;
  // How much of the video shown has played, 0..1 (0 for other screens).
  float videoPlayedShown() const;
  bool noticeEnabledShown() const { return !queue_.empty() && queue_.front().noticeEnabled; }
  bool banner() const { return banner_; }
  // The note shown, or empty.
  const std::string& toast() const { return toast_; }

 private:
  struct Screen {
    Kind kind = Kind::None;
    float secondsLeft = 0;
    float seconds = 0;
    std::function<void(bool)> done;  // video: watched or not; notice settings: changed
    bool noticeEnabled = false;
  };
  void queue(Kind kind) {
    Screen s;
    s.kind = kind;
    queue_.push_back(std::move(s));
  }
  void queue(Screen s) { queue_.push_back(std::move(s)); }
  void finishFront(bool watched);

  std::deque<Screen> queue_;
  bool banner_ = false;
  std::string toast_;
  float toastLeft_ = 0;
};
