/*
 * Keeps a queue of full-screen host screens, of which the front one is shown, and a toast with its
 * own timer. tick counts down only a video at the front, so waiting videos keep their full time. A
 * video ends through finishFront, as watched from tick or not watched from close; a notice screen
 * calls back on each flip instead, and not on closing.
 */
#include "host/HostScreens.h"

#include <cmath>

void HostScreens::showVideo(float seconds, std::function<void(bool)> done) {
  Screen s;
  s.kind = Kind::Video;
  // A length of zero or less becomes 0, so the first tick with the video in front ends it as
  // watched.
  s.secondsLeft = s.seconds = seconds > 0 ? seconds : 0;
  s.done = std::move(done);
  queue(std::move(s));
}

void HostScreens::showNoticeSettings(bool enabled, std::function<void(bool)> changed) {
  Screen s;
  s.kind = Kind::NoticeSettings;
  s.noticeEnabled = enabled;
  s.done = std::move(changed);
  queue(std::move(s));
}

void HostScreens::showToast(std::string text, float seconds) {
  toast_ = std::move(text);
  toastLeft_ = seconds;
}

void HostScreens::tick(float realSeconds) {
  // A negative step counts as 0, so it cannot lengthen the note's time.
  if (!toast_.empty() && (toastLeft_ -= realSeconds > 0 ? realSeconds : 0) <= 0) toast_.clear();
  if (queue_.empty() || queue_.front().kind != Kind::Video) return;
  Screen& video = queue_.front();
  video.secondsLeft -= realSeconds > 0 ? realSeconds : 0;
  if (video.secondsLeft <= 0) finishFront(true);
}

void HostScreens::close() {
  if (queue_.empty()) return;
  finishFront(false);
}

void HostScreens::toggleNotice() {
  if (queue_.empty() || queue_.front().kind != Kind::NoticeSettings) return;
  Screen& s = queue_.front();
  s.noticeEnabled = !s.noticeEnabled;
  if (s.done) {
    // The copy keeps the function alive even if the callback closes this screen.
    auto changed = s.done;  // may queue another screen
    changed(s.noticeEnabled);
  }
}

void HostScreens::finishFront(bool watched) {
  Screen s = std::move(queue_.front());
  queue_.pop_front();
  // The answer may queue another screen; the finished one is already gone.
  if (s.kind == Kind::Video && s.done) s.done(watched);
}

int HostScreens::secondsLeftShown() const {
  if (queue_.empty() || queue_.front().kind != Kind::Video) return 0;
  // Rounds up: 4.2 s left reads as 5, and 1 stays until the video ends.
  return static_cast<int>(std::ceil(queue_.front().secondsLeft));
}

float HostScreens::videoPlayedShown() const {
  if (queue_.empty() || queue_.front().kind != Kind::Video || queue_.front().seconds <= 0) return 0;
  const Screen& video = queue_.front();
  // With 2 s left of 5 this is 1 - 2 / 5 = 0.6.
  return 1 - video.secondsLeft / video.seconds;
}
