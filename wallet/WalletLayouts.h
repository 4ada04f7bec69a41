#pragma once
#include <string>
#include <vector>

#include "core/CashOutTiers.h"
#include "engine/Math.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
class WalletWindows;
class CashOutTierButton;
class WalletWindowBase;
namespace engine {
class Button;
class Text;
}  // namespace engine

// The layouts of the wallet's windows, one per file; each builds its window (hidden) on the
// wallet canvas, hands its component the parts and returns the window's root.
engine::GameObject& buildWalletWindowMenu(engine::GameObject& canvas, WalletWindows& windows);
engine::GameObject& buildWalletWindowMenu2(engine::GameObject& canvas, WalletWindows& windows);
engine::GameObject& buildWalletWindowIe(engine::GameObject& canvas, WalletWindows& windows);
engine::GameObject& buildWalletHistoryWindow(engine::GameObject& canvas, WalletWindows& windows);
engine::GameObject& buildWalletExplainWindow(engine::GameObject& canvas, WalletWindows& windows);
engine::GameObject& buildWalletVideoTipsWindow(engine::GameObject& canvas, WalletWindows& windows);
engine::GameObject& buildWalletLoginWindow(engine::GameObject& canvas, WalletWindows& windows);
// The history row template "WalletSys/Item/WalletDataItem".
void registerWalletRowTemplate(engine::Engine& engine);

namespace walletui {

// A wallet window: its panel with a title, the balance under a banknote, and the history,
// explanation, close and cash-out buttons.
struct Frame {
  engine::GameObject* root = nullptr;
  engine::GameObject* panel = nullptr;
  engine::Text* lbCash = nullptr;
  engine::Text* balanceCaption = nullptr;  // the words before the balance
  engine::Text* cashOutText = nullptr;     // the cash-out button's words
  engine::Button* history = nullptr;
  engine::Button* explain = nullptr;
  engine::Button* close = nullptr;
  engine::Button* cashOut = nullptr;
};
// The balance's caption and the cash-out button's words are the variant's, in its language.
struct FrameWords {
  std::string title, balance = "Balance", cashOut = "Cash out";
};
Frame frame(engine::GameObject& canvas, const std::string& name, const FrameWords& words, engine::Vec2 size);
// Hands the window its balance label and windows, and wires the frame's buttons to it.
void wire(const Frame& frame, WalletWindowBase& window, WalletWindows& windows);
// The variants' tier amounts from the game's tier table; empty lists (and an error logged) when
// the table is missing or wrong, so no card can be cashed out.
CashOutTiers tierTable(engine::Engine& engine);
// A caption over a row of tiers.
void caption(engine::GameObject& panel, const std::string& text, float y);

// One tier card at `at`; a wallet-level tier gets its required level (0: none).
CashOutTierButton& tierButton(engine::GameObject& parent, int index, engine::Vec2 at, int requiredLevel = 0);
// A row of tier cards centred on y, three to a row.
std::vector<CashOutTierButton*> tierRow(engine::GameObject& parent, int firstIndex, int count, float y,
                                                const std::vector<int>& requiredLevels = {});

}  // namespace walletui
