#pragma once
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Text;

// A one-line text entry. A click focuses it; typed text goes in at the end, filtered by the
// content type and cut at characterLimit (code points); Enter or a click elsewhere ends the edit.
class InputField : public Selectable {
 public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, EmailAddress };

  Text* textComponent = nullptr;  // shows the text
  Text* placeholder = nullptr;    // shown while the text is empty
  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;  // 0: no limit
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Sets the text as given by code (filtered the same way), without ending an edit.
  void setText(const std::string& utf8);
  bool isFocused() const { return focused_; }
  void activate();    // focus (the EventSystem asks the host for text input)
  void deactivate();  // end the edit: onEndEdit with the text

  // Typing, from the EventSystem. Invalid UTF-8 is dropped whole.
  void insertText(const std::string& utf8);
  void backspace();

  void pointerClick() override { activate(); }
  void lateUpdate() override;
  void onDisable() override;

 private:
  std::string filtered(const std::string& utf8, size_t existingCodePoints) const;
  void refreshLabel();
  std::string text_;
  bool focused_ = false;
};

}  // namespace engine
