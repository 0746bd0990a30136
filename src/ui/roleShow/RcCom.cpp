/*
 * Opens the PLATEFORM scene first, then asks for memory to be cleared.
 */
#include "ui/roleShow/RcCom.h"

#include "Game.h"
#include "data/GameCom.h"

GAME_MODULE(RcCom)

void RcCom::play() {
    Game.openGameWithIdx(SCENCE_ID::PLATEFORM);
    Game.tinyCom->clearMem();
}
