#include "ui/slg/SlgMapCom.h"

#include "util/sound_util.h"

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

void SlgMapCom::reqLeagueHelpPosData() {
    notYetBuilt("SlgMapCom::reqLeagueHelpPosData");
}

void SlgMapCom::playBgMusic(std::string_view key) {
    if (std::exchange(lastMusic_, key) != key) common_util::playSoundByConfig(lastMusic_);
}
