#include "flow/PopupFlow.h"

#include "core/ktGameCommonData.h"
#include "engine/Engine.h"
#include "field/FieldHooks.h"
#include "flow/LivesSeam.h"
#include "flow/MenuManager.h"
#include "guidance/KtGameLanguage.h"

namespace popupFlow {

void sound(engine::Engine& engine, const std::string& clip, std::size_t index) {
  (void)index;
  FieldHooks::of(engine).sound(clip);
}

void loadLevel(engine::Engine& engine) {
  if (MenuManager* menus = MenuManager::of(engine).Instance; menus && menus->Loading) menus->Loading->setActive(true);
  ktGameCommonData::of(engine).isLevelComplete = false;
  engine.loadScene("game");
}

std::string uiText(engine::Engine& engine, int n) { return KtGameLanguage::of(engine).GetUIText(n); }

}  // namespace popupFlow

LivesSeam& LivesSeam::of(engine::Engine& engine) { return engine.services().get<LivesSeam>(); }
