#pragma once
#include "core/WalletEntry.h"
#include "engine/Component.h"
#include "ui/ListRows.h"

namespace engine {
class Text;
}
class WalletWindows;

// One row of the wallet history: its label, its date and its amount ("+" before a credit), and
// a quiet "not counted" under a credit the server's books refused.
class WalletHistoryRow : public engine::Component {
 public:
  struct Parts {
    engine::Text* lbType = nullptr;
    engine::Text* lbDataTime = nullptr;
    engine::Text* lbCash = nullptr;
    engine::Text* lbNotCounted = nullptr;
  };
  Parts parts;

  void setWalletData(const WalletEntry& entry);
};

// The wallet history, one row per entry, oldest first. The list scrolls; it opens on the newest
// rows, at its foot.
class WalletHistoryWindow : public engine::Component {
 public:
  static inline const char* const ItemTemplate = "WalletSys/Item/WalletDataItem";

  struct Parts {
    WalletWindows* windows = nullptr;
    ListRows rows;
    engine::Text* lbVersion = nullptr;
    engine::Text* lbEmpty = nullptr;  // shown while there is no entry
  };
  Parts parts;

  void onEnable() override;
  void Close();
};

// What a history row calls an entry: its stored type through the text tables, in the player's
// language; the stored type itself is never changed.
std::string walletEntryLabel(engine::Engine& engine, const std::string& type);
