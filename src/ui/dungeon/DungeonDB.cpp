#include "ui/dungeon/DungeonDB.h"

#include "engine/core/Findings.h"

int DungeonDB::getShowId() const {
    notYetBuilt("DungeonDB::getShowId");
    return 0;
}
