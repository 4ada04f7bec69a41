#pragma once
#include <map>
#include <memory>
#include <optional>

#include "core/ItemColor.h"
#include "engine/Component.h"

class TargetManager;
namespace engine {
class Text;
}

// The list of levels over the running level (the game has no map scene): choosing one opens
// the pre-level popup for it. Choosing reads that level's target into the level data, so the
// list keeps what the running level had and puts it back when the player returns to it.
class LevelList : public engine::Component {
 public:
  engine::Text* endlessLabel = nullptr;  // the endless level's button shows the shown level

  LevelList();
  ~LevelList() override;
  void onEnable() override;

  // A level button was chosen (the list's own buttons call this).
  void choose(int level);
  // The close button: back to the paused level, or to its play.
  void Close();

 private:
  // The running level's target and colours, taken out while the list is open.
  struct Running {
    int openLevel = 1;
    std::unique_ptr<TargetManager> target;
    std::map<int, ItemColor> colors;
  };
  std::optional<Running> running_;
};
