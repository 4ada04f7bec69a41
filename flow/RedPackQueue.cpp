/*
 * Appends packets to the list in the common data and decides whether the window must be opened for
 * them. The pending amount, popoCash, is shared by all kinds.
 */
#include "flow/RedPackQueue.h"

#include "bridge/KtGameHrAdData.h"
#include "core/ktGameCommonData.h"
#include "economy/ktGameData.h"
#include "engine/Engine.h"
#include "flow/MenuManager.h"

namespace redPackQueue {

void openWindow(engine::Engine& engine) {
  if (MenuManager* menus = MenuManager::of(engine).Instance; menus && menus->redPackCashWindow)
    menus->redPackCashWindow->setActive(true);
}

void push(engine::Engine& engine, const std::string& name) {
  ktGameCommonData& common = ktGameCommonData::of(engine);
  ktGameData& data = ktGameData::of(engine);
  // Zero means no amount is pending; otherwise the earlier draw is kept until something resets it,
  // as PopoRedPack::hide() does.
  if (common.popoCash == 0)
    common.popoCash = data.saveLineCash(data.calculationCash(engine.random())) * static_cast<float>(data.getCashPower());
  OpenRedPackWindowData entry{name, false, 0.f};
  if (name == kPopo) {
    entry.cashNum = common.popoCash;
    KtGameHrAdData::of(engine).addShowPopoAD();
  }
  common.myOpenRedPackWindowData.push_back(entry);
  const bool praise = name == kGood || name == kGreat;
  // Tested after the append, so a size of 1 means the list was empty before.
  if (praise || common.myOpenRedPackWindowData.size() == 1) openWindow(engine);
}

}  // namespace redPackQueue
