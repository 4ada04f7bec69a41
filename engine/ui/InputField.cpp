/*
 * Edits a line of text and mirrors it into a label. Text from code and from typing passes through
 * the same filter, and a change refreshes the label before listeners are told. Focus is held in
 * two places, this field's flag and the EventSystem's pointer, and activate() and deactivate()
 * keep them in step although each side can call the other.
 */
#include "engine/ui/InputField.h"

#include <cmath>
#include <spdlog/spdlog.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool isAsciiAlnum(char32_t c) { return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

// Keeps the characters that may follow `existing` code points. It also reads text_ to learn
// whether a dot or an at sign is already present.
std::string InputField::filtered(const std::string& utf8, size_t existing) const {
  auto cps = decodeUtf8(utf8);
  if (!cps) {
    spdlog::warn("input field '{}': typed text is not valid UTF-8 and was dropped", gameObject().name());
    return {};
  }
  auto current = decodeUtf8(text_).value_or(std::vector<char32_t>{});
  bool hasDot = false, hasAt = false;
  for (char32_t c : current) {
    hasDot |= c == '.';
    hasAt |= c == '@';
  }
  std::string out;
  size_t count = existing;
  for (char32_t c : *cps) {
    // Only accepted characters count. With a limit of 5 and "abc" present, alphanumeric input
    // "d-ef" adds "de": the dash is skipped and f comes too late.
    if (characterLimit > 0 && count >= size_t(characterLimit)) break;
    bool ok = false;
    switch (contentType) {
      case ContentType::Standard: ok = c >= 0x20 && c != 0x7F; break;
      case ContentType::IntegerNumber: ok = isDigit(c) || (c == '-' && count == 0); break;
      case ContentType::DecimalNumber:
        // A minus is accepted only as the first character and a dot only once, so "1.2.3" becomes
        // "1.23".
        ok = isDigit(c) || (c == '-' && count == 0) || (c == '.' && !hasDot);
        hasDot |= ok && c == '.';
        break;
      case ContentType::Alphanumeric: ok = isAsciiAlnum(c); break;
      case ContentType::EmailAddress: {
        static constexpr std::u32string_view kSymbols = U"!#$%&'*+-/=?^_`{|}~.";
        ok = isAsciiAlnum(c) || kSymbols.find(c) != std::u32string_view::npos || (c == '@' && !hasAt);
        hasAt |= ok && c == '@';
        break;
      }
    }
    if (!ok) continue;
    appendUtf8(out, c);
    ++count;
  }
  return out;
}

void InputField::setText(const std::string& utf8) {
  std::string before = text_;
  // Cleared before filtering, or a dot or at sign in the old text would block one in the new text.
  text_.clear();
  text_ = filtered(utf8, 0);
  refreshLabel();
  if (text_ != before) onValueChanged.invoke(text_);
}

void InputField::insertText(const std::string& utf8) {
  if (!isInteractable()) return;
  size_t n = decodeUtf8(text_).value_or(std::vector<char32_t>{}).size();
  std::string add = filtered(utf8, n);
  if (add.empty()) return;
  text_ += add;
  refreshLabel();
  onValueChanged.invoke(text_);
}

void InputField::backspace() {
  if (text_.empty()) return;
  // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte, so a whole code point
  // goes: for the bytes C3 A9 both are erased.
  size_t i = text_.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
  text_.erase(i);
  refreshLabel();
  onValueChanged.invoke(text_);
}

void InputField::activate() {
  if (!isActiveAndEnabled() || !isInteractable() || focused_) return;
  focused_ = true;
  // Ends the edit of a previously focused field, whose onEndEdit runs inside this call.
  EventSystem::of(engine()).setFocus(this);
  refreshLabel();
}

void InputField::deactivate() {
  if (!focused_) return;
  // Cleared first because setFocus(nullptr) calls deactivate() again; that nested call then
  // returns at once and onEndEdit is raised a single time.
  focused_ = false;
  EventSystem& es = EventSystem::of(engine());
  // When the focus has already passed to another field, it must not be cleared here.
  if (es.focused() == this) es.setFocus(nullptr);
  refreshLabel();
  onEndEdit.invoke(text_);
}

void InputField::onDisable() {
  // Disabling a field in mid-edit still gives up the focus and raises onEndEdit.
  deactivate();
  Selectable::onDisable();
}

void InputField::lateUpdate() {
  Selectable::lateUpdate();
  // Repeated each frame because the caret depends on time: it shows during the first half of each
  // second.
  refreshLabel();
}

void InputField::refreshLabel() {
  // The caret blinks on real time, twice a second.
  bool caret = focused_ && std::fmod(engine().time().unscaledTime, 1.0) < 0.5;
  if (textComponent) {
    textComponent->richText = false;  // typed tags stay text
    textComponent->text = text_ + (caret ? "|" : "");
  }
  // The placeholder is hidden during an edit even if the text is empty, leaving just the caret.
  if (placeholder) placeholder->gameObject().setActive(text_.empty() && !focused_);
}

}  // namespace engine
