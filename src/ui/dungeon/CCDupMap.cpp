#include "ui/dungeon/CCDupMap.h"

#include "Game.h"
#include "config/DungeonConfig.h"
#include "data/GameCom.h"
#include "engine/core/Findings.h"
#include "types/GlobalEvent.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/recharge/RechargeCom.h"
#include "ui/role/CurrencyDB.h"

namespace {
/// The VIP privilege that counts an elite section's resets a day.
constexpr int kResetPrvgeKind = 5;
constexpr int kResetPrvgeSubkind = 1;
}  // namespace

CCDupMap::CCDupMap(std::optional<int> chapter, ScrollView& /*scrollView*/, std::optional<int> selected)
    : selected_(selected) {
    const DungeonRow* row = selected ? DungeonConfig.find(*selected) : nullptr;
    chapter_ = chapter.value_or(row ? row->chapter : 1);
    notYetBuilt("CCDupMap::CCDupMap");
    // The default selection ends with its notice, which the chapter view waits for.
    if (selected_) Game.notify(GlobalEvent::on_dungeon_auto_changed, Value(*selected_));
}

void CCDupMap::refreshStage(std::optional<int> step) {
    notYetBuilt("CCDupMap::refreshStage");
    // The last step's notice ends the chapter view's advance.
    const int current = Game.dungeonCom->getDB().getSectionId();
    if (step == 1) selected_ = current;
    if (step == 3) Game.notify(GlobalEvent::on_dungeon_auto_changed, Value(current));
}

void CCDupMap::checkDupSelected() {
    notYetBuilt("CCDupMap::checkDupSelected");
}

void CCDupMap::refreshEliDup(const rec_hard_dup& /*record*/) {
    notYetBuilt("CCDupMap::refreshEliDup");
}

void CCDupMap::refreshMonthCard() {
    notYetBuilt("CCDupMap::refreshMonthCard");
}

void CCDupMap::addChallengeTimes() {
    if (!selected_) return;
    const int section = *selected_;
    const int used = Game.dungeonCom->getDB().getResetTimes(section);
    Game.tinyCom->openBuyTimesByVipPrvge(
        kResetPrvgeKind, kResetPrvgeSubkind, used,
        {this, [section](int, int) {
             DungeonCom& dungeon = *Game.dungeonCom;
             Game.tinyCom->showModalDialog({.content = dungeon.getAddTimesTips(section),
                                            .callback1 = {&dungeon, [](bool) {}},
                                            .callback2 = {&dungeon, [section](bool) {
                                                              if (Game.dungeonCom->getResetPrice(section) >
                                                                  Game.currencyDB->getCostNum())
                                                                  return Game.rcgCom->showRcgTips();
                                                              Game.dungeonCom->c2sResetTimes(section);
                                                          }}});
         }});
}
