#include "ui/mystery/CCMysteryCapterCom.h"

GAME_MODULE(CCMysteryCapterCom)

int CCMysteryCapterCom::getCurRunningId() const {
    notYetBuilt("CCMysteryCapterCom::getCurRunningId");
    return 0;
}

bool CCMysteryCapterCom::checkMysteryThru(int /*dungeonId*/) const {
    notYetBuilt("CCMysteryCapterCom::checkMysteryThru");
    return false;
}

void CCMysteryCapterCom::jumpToMysteryChapterView() {
    notYetBuiltOpener("CCMysteryCapterCom::jumpToMysteryChapterView");
}

void CCMysteryCapterCom::reqMysteryShortInfo() {
    notYetBuilt("CCMysteryCapterCom::reqMysteryShortInfo");
}

void CCMysteryCapterCom::resetJumpMysteryId() {
    notYetBuilt("CCMysteryCapterCom::resetJumpMysteryId");
}
