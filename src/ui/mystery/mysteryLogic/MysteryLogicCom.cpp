#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"

#include "Game.h"
#include "types/MysteryType.h"
#include "ui/role/PlayerCom.h"

GAME_MODULE(MysteryLogicCom)

void MysteryLogicCom::reqMysteryKillMonster(int64_t /*logicId*/, Done done) {
    notYetBuilt("MysteryLogicCom::reqMysteryKillMonster");
    (void)done;
}

bool MysteryLogicCom::resumeDup() {
    notYetBuilt("MysteryLogicCom::resumeDup");
    return false;
}

void MysteryLogicCom::reqEnterMysteryDup(int dungeonId) {
    if (dungeonId != NEW_PLAYER_MYSTERY_ID) return notYetBuiltOpener("MysteryLogicCom::reqEnterMysteryDup");
    // Of the opening dungeon there is only its role creation, after which the main scene starts afresh.
    notYetBuilt("MysteryLogicCom::reqEnterMysteryDup");
    Game.playerCom->openSelectSexual({this, [] { Game.openGameWithIdx(SCENCE_ID::PLATEFORM); }});
}

void MysteryLogicCom::refreshDup() {
    notYetBuilt("MysteryLogicCom::refreshDup");
}
