#pragma once
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/ItemColor.h"
#include "engine/Component.h"

class TargetManager;
class Level;
namespace engine {
class Text;
}

// The list of levels over the running level (the game has no map scene): choosing one opens
// the pre-level popup for it. Choosing reads that level's target into the level data, so the
// list keeps what the running level had and puts it back when the player returns to it.
class LevelList : public engine::Component {
 public:
  std::vector<Level*> levels;  // the buttons of the numbered level files, from 1 on
  // The endless level that every level past the numbered files plays: open once the last of
  // them is won, showing the shown level's number.
  Level* endless = nullptr;
  engine::Text* endlessLabel = nullptr;
  engine::GameObject* endlessLock = nullptr;

  LevelList();
  ~LevelList() override;
  void onEnable() override;
  void onDisable() override;

  // The close button: back to the paused level, or to its play.
  void Close();

 private:
  // What the running level had when the list opened: a copy of its target (the level data's
  // own stays until a chosen level replaces it) and its colours.
  struct Running {
    Running();  // declared, so std::optional sees it while LevelList is still incomplete (clang)
    int openLevel = 1;
    bool chosen = false;  // a level was chosen since: the level data holds its target now
    std::unique_ptr<TargetManager> target;
    std::map<int, ItemColor> colors;
  };
  std::optional<Running> running_;
  int statusSubscription_ = 0;
};
