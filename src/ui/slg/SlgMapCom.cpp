#include "ui/slg/SlgMapCom.h"

GAME_MODULE(SlgMapCom)

void SlgMapCom::beforTransToSlg(const WorldMapEntry& /*entry*/) {
    notYetBuilt("SlgMapCom::beforTransToSlg");
}

void SlgMapCom::afterTransToSlg() {
    notYetBuiltOpener("SlgMapCom::afterTransToSlg");
}

bool SlgMapCom::checkTransLoading() const {
    notYetBuilt("SlgMapCom::checkTransLoading");
    return true;
}

void SlgMapCom::onNetClose() {
    notYetBuilt("SlgMapCom::onNetClose");
}

void SlgMapCom::jumpToSlgMapPosByKey(int /*tileKey*/, Task /*arrived*/, bool /*noConfirm*/, bool /*noPointer*/) {
    notYetBuiltOpener("SlgMapCom::jumpToSlgMapPosByKey");
}
