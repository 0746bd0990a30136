#include "ui/dungeon/CCDupMap.h"

#include "Game.h"
#include "config/DungeonConfig.h"
#include "engine/core/Findings.h"
#include "types/GlobalEvent.h"
#include "ui/dungeon/DungeonCom.h"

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
    notYetBuilt("CCDupMap::addChallengeTimes");
}
