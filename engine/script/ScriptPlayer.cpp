/*
 * Plays script events in two passes over the same stretch of the list. beforeFrame() walks from
 * next_ without moving it and pushes the input; afterFrame() walks the same events again, makes
 * the pictures and dumps, and moves next_ past them. The two therefore go in pairs with the same
 * frame number. The events must be ordered by frame, because both loops stop at the first later
 * one.
 */
#include "engine/script/ScriptPlayer.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/script/SceneDump.h"
#include "engine/ui/UiReach.h"

namespace engine {

using Kind = ScriptEvent::Kind;
using Type = PointerEvent::Type;

ScriptPlayer::ScriptPlayer(Engine& engine, InputScript script, std::string fileName)
    : engine_(engine), script_(std::move(script)), fileName_(std::move(fileName)) {}

bool ScriptPlayer::fail(const ScriptEvent& e, const std::string& reason) {
  error_ = fileName_ + ":" + std::to_string(e.line) + ": " + reason;
  // Jumping to the end makes finished() true and leaves later calls nothing to play. The constant
  // false lets callers return fail() directly.
  next_ = script_.events.size();
  return false;
}

bool ScriptPlayer::click(const ScriptEvent& e) {
  const GameObject* o = engine_.find(e.text);
  // Inactive objects are looked up too, so that one of them is judged by uiReach() and not
  // reported as a missing path.
  if (!o) o = engine_.activeScene().findIncludingInactive(e.text);
  if (!o) o = engine_.persistentScene().findIncludingInactive(e.text);
  if (!o) return fail(e, "click " + e.text + ": no object at that path");
  const UiReach reach = uiReach(engine_, *o);
  if (!reach.reached()) return fail(e, "click " + e.text + ": " + reach.describe());
  engine_.input().push(PointerEvent{Type::Press, reach.point});
  engine_.input().push(PointerEvent{Type::Release, reach.point});
  return true;
}

bool ScriptPlayer::beforeFrame(int64_t frame) {
  Input& in = engine_.input();
  // Input waits for the frame's start; pictures and dumps stay for afterFrame.
  for (std::size_t i = next_; i < script_.events.size() && script_.events[i].frame <= frame; ++i) {
    const ScriptEvent& e = script_.events[i];
    // Late events are passed over, not caught up: with next_ still on an event of frame 4,
    // beforeFrame(5) does not push it.
    if (e.frame < frame) continue;
    switch (e.kind) {
      case Kind::Down: in.push(PointerEvent{Type::Press, e.at}); break;
      case Kind::Move: in.push(PointerEvent{Type::Move, e.at}); break;
      case Kind::Up: in.push(PointerEvent{Type::Release, e.at}); break;
      case Kind::Wheel: in.push(WheelEvent{e.seconds, e.at}); break;
      case Kind::Tap:
        in.push(PointerEvent{Type::Press, e.at});
        in.push(PointerEvent{Type::Release, e.at});
        break;
      case Kind::Click:
        // Input pushed earlier in this frame stays queued when a click fails; only the events
        // after it are dropped.
        if (!click(e)) return false;
        break;
      case Kind::Key:
        in.push(KeyEvent{e.key, true});
        in.push(KeyEvent{e.key, false});
        break;
      case Kind::KeyDown: in.push(KeyEvent{e.key, true}); break;
      case Kind::KeyUp: in.push(KeyEvent{e.key, false}); break;
      case Kind::Text: in.push(TextEvent{e.text}); break;
      case Kind::App: engine_.appEvents().send(e.app); break;
      case Kind::FrameTime: frameTime_ = e.seconds; break;
      default: break;
    }
  }
  return true;
}

bool ScriptPlayer::afterFrame(int64_t frame) {
  for (; next_ < script_.events.size() && script_.events[next_].frame <= frame; ++next_) {
    const ScriptEvent& e = script_.events[next_];
    std::string error;
    if (e.kind == Kind::Screenshot) {
      // Calling an empty std::function throws, so a run that set no screenshot writer gets a
      // script error instead.
      if (!screenshot) return fail(e, "screenshot " + e.text + ": this run draws no pictures");
      if (!screenshot(e.text, error)) return fail(e, "screenshot " + e.text + ": " + error);
    } else if (e.kind == Kind::Dump) {
      if (!writeSceneDump(engine_, e.text, error)) return fail(e, "dump: " + error);
    }
  }
  return true;
}

// Changes nothing, so it can be asked at any point before afterFrame() of the same frame. After
// that call next_ has passed the frame's events and the answer is false.
bool ScriptPlayer::picturesAfter(int64_t frame) const {
  for (std::size_t i = next_; i < script_.events.size() && script_.events[i].frame <= frame; ++i)
    if (script_.events[i].frame == frame && script_.events[i].kind == Kind::Screenshot) return true;
  return false;
}

}  // namespace engine
