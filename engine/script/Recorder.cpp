/*
 * Turns engine events into script lines as they happen. The constructor opens the file, writes the
 * settings and hooks one listener on input and one on app events; both feed write(), which stamps
 * nothing itself and relies on the frame set by the listener. A key press is held back for a
 * moment so that a release right after it can join it. The caller runs beginFrame() ahead of each
 * frame and finish() once after the last.
 */
#include "engine/script/Recorder.h"

#include <cerrno>
#include <cstring>

#include "engine/Engine.h"

namespace engine {

using Kind = ScriptEvent::Kind;

Recorder::Recorder(Engine& engine, const std::filesystem::path& file, const ScriptSettings& settings)
    : engine_(engine), file_(file), out_(file, std::ios::binary | std::ios::trunc) {
  // Returning here leaves ok_ false and no listener installed, so beginFrame() and finish() do
  // nothing on a file that did not open.
  if (!out_) {
    error_ = "cannot write " + file.string() + ": " + std::strerror(errno);
    return;
  }
  ok_ = true;
  out_ << "# pellaro recording: pellaro replay " << file.filename().string() << "\n" << formatScriptSettings(settings);
  engine_.input().setListener([this](const InputEvent& ev) {
    ScriptEvent e;
    e.frame = engine_.time().frameCount;  // before frame F runs, F frames have run
    if (auto* p = std::get_if<PointerEvent>(&ev)) {
      e.kind = p->type == PointerEvent::Type::Press ? Kind::Down : p->type == PointerEvent::Type::Release ? Kind::Up : Kind::Move;
      e.at = p->screen;
    } else if (auto* k = std::get_if<KeyEvent>(&ev)) {
      e.kind = k->down ? Kind::KeyDown : Kind::KeyUp;
      e.key = k->key;
    } else if (auto* w = std::get_if<WheelEvent>(&ev)) {
      e.kind = Kind::Wheel;
      e.at = w->screen;
      e.seconds = w->notches;
    } else {
      e.kind = Kind::Text;
      e.text = std::get<TextEvent>(ev).utf8;
    }
    write(e);
  });
  engine_.appEvents().setListener([this](AppEvent a) {
    ScriptEvent e;
    e.frame = engine_.time().frameCount;
    e.kind = Kind::App;
    e.app = a;
    write(e);
  });
}

// The listeners capture this, so they must go before the object does. No end line is written here;
// only finish() adds one.
Recorder::~Recorder() {
  engine_.input().setListener({});
  engine_.appEvents().setListener({});
}

void Recorder::flushKey() {
  if (!heldKey_) return;
  out_ << formatScriptEvent(*heldKey_) << "\n";
  heldKey_.reset();
}

void Recorder::write(const ScriptEvent& e) {
  // Down and up of one key at frame 12 become one key line. A pointer move between them flushes
  // the press first, giving keydown, move, keyup, so the order is kept.
  if (e.kind == Kind::KeyUp && heldKey_ && heldKey_->key == e.key && heldKey_->frame == e.frame) {
    heldKey_->kind = Kind::Key;
    flushKey();
    return;
  }
  flushKey();
  if (e.kind == Kind::KeyDown)
    heldKey_ = e;
  else
    out_ << formatScriptEvent(e) << "\n";
}

void Recorder::beginFrame(int64_t frame, float frameTime) {
  if (!ok_) return;
  flushKey();
  // An empty frameTime_ differs from every float, so the first call writes a dt line.
  if (frameTime_ != frameTime) {
    ScriptEvent dt;
    dt.frame = frame;
    dt.kind = Kind::FrameTime;
    dt.seconds = frameTime;
    out_ << formatScriptEvent(dt) << "\n";
    frameTime_ = frameTime;
  }
  out_.flush();
}

bool Recorder::finish(int64_t lastFrame) {
  if (!ok_) return false;
  engine_.input().setListener({});
  engine_.appEvents().setListener({});
  flushKey();
  ScriptEvent end;
  end.frame = lastFrame;
  end.kind = Kind::End;
  out_ << formatScriptEvent(end) << "\n";
  out_.close();
  // Stream errors stick, so this test after close() also catches a write that failed many frames
  // earlier.
  if (!out_) {
    error_ = "cannot write " + file_.string();
    ok_ = false;
  }
  return ok_;
}

}  // namespace engine
