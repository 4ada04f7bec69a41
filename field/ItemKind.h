#pragma once
#include <string>

#include "core/ItemColor.h"
#include "core/ItemTypes.h"
#include "core/Powerups.h"

// How a kind's decoration is layered with the bubble's own picture.
enum class DecorationMode : int {
  Replace = 0,  // the decoration stands in for the bubble's picture
  Apply = 1,    // drawn over the bubble
  Behind = 2,   // drawn under the bubble
};

// One entry of the bubble catalogue; a level map cell is an index into the catalogue.
struct ItemKind {
  std::string sprite;                    // picture name
  ItemColor color{};                     // 0: no colour
  ItemTypes itemType = ItemTypes::Simple;
  Powerups powerUp = Powerups::NONE;
  std::string decoration;                // template path of the child added to the bubble, or empty
  DecorationMode decorationMode = DecorationMode::Apply;
  std::string popEffect;                 // template path spawned when a bubble of this kind goes
  int appearBallAfterDestroyNum = 0;     // Breakable: the kind it turns into when hit (<= 0: pops)
  int score = 10;                        // points for popping one bubble of this kind
  int index = 0;                         // its place in the catalogue

  // The kind a breakable bubble turns into (items[appearBallAfterDestroyNum] of the scene's
  // catalogue `items`); null when there is none.
  const ItemKind* GetNextBallAfterDestroy(const std::vector<ItemKind>& items) const;
};
