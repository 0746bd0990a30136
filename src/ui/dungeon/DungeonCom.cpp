#include "ui/dungeon/DungeonCom.h"

GAME_MODULE(DungeonCom)

bool DungeonCom::isPassDup(int /*dungeonId*/) const {
    notYetBuilt("DungeonCom::isPassDup");
    return false;
}
