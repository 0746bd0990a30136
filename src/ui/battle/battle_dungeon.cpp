#include "ui/battle/battle_dungeon.h"

#include "Game.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/dungeon/DungeonDB.h"

namespace battle_dungeon {

namespace {
/// The page of the strategy view that holds the comments and the barrage switch.
constexpr int kCommentsPage = 2;
}  // namespace

int currentSection() {
    return Game.dungeonCom->getDB().getCurSectionId();
}

int progressSection() {
    return Game.dungeonCom->getDB().getSectionId();
}

void openCommentsPage(int strategyType, int section) {
    Game.dungeonCom->openStrategyView(strategyType, section, kCommentsPage);
}

}  // namespace battle_dungeon
