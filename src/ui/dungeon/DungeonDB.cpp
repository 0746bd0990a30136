#include "ui/dungeon/DungeonDB.h"

#include "engine/core/Findings.h"

int DungeonDB::getShowId() const {
    notYetBuilt("DungeonDB::getShowId");
    return 0;
}

int DungeonDB::getHardDupStar(int /*dungeonId*/) const {
    notYetBuilt("DungeonDB::getHardDupStar");
    return 0;
}

int DungeonDB::getSectionId() const {
    notYetBuilt("DungeonDB::getSectionId");
    return 0;
}
