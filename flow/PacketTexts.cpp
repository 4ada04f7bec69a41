/*
 * Fills a packet window's five labels; a null label still uses up its number.
 */
#include "flow/PacketTexts.h"

#include "engine/ui/Text.h"
#include "flow/PopupFlow.h"

void PacketTexts::fill(engine::Engine& engine) const {
  int n = 11;
  for (engine::Text* label : {lbTitle, lbTips, lbVideoTips, lbCollect, lbClose}) {
    if (label) label->text = popupFlow::uiText(engine, n);
    ++n;
  }
}
