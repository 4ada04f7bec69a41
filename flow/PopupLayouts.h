#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
class MenuManager;
class GameStateMachine;

// One builder per popup layout of the level scene. Each lays its popup out under the scene's
// "Canvas", hidden, binds its buttons and hands the popup to the menu manager.
struct PopupScene {
  engine::GameObject& canvas;
  MenuManager& menus;
  GameStateMachine& events;
  engine::Engine& engine() const;
};

void buildTipBanners(PopupScene& s);
void buildPlayBanners(PopupScene& s);
void buildMenuTutorial(PopupScene& s);
void buildContinueOffer(PopupScene& s);
void buildMenuWin(PopupScene& s);
void buildMenuFailed(PopupScene& s);
void buildMenuGameOver(PopupScene& s);
void buildMenuComplete(PopupScene& s);
void buildMenuPause(PopupScene& s);
void buildLevelList(PopupScene& s);
void buildMenuPlay(PopupScene& s);
void buildLifeShop(PopupScene& s);
void buildBoostShop(PopupScene& s);
void buildCurrencyShop(PopupScene& s);
void buildMenuPurchased(PopupScene& s);
void buildCashWindow(PopupScene& s);
void buildRedPackWindow(PopupScene& s);
void buildNewcomerPacket(PopupScene& s);
void buildTips(PopupScene& s);
void buildLoading(PopupScene& s);
void buildRateUs(PopupScene& s);
