#include "ui/slg/SlgMapCom.h"

#include "util/sound_util.h"

GAME_MODULE(SlgMapCom)

namespace {

/// A private record at the key wins over a public one.
template <class Record>
const Record* findPrivateFirst(const SlgGridBuckets<Record>& own, const SlgGridBuckets<Record>& shared, int key) {
    const Record* record = findInBuckets(own, key);
    return record ? record : findInBuckets(shared, key);
}

}  // namespace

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

bool SlgMapCom::isInSlgMap() const {
    notYetBuilt("SlgMapCom::isInSlgMap");
    return false;
}

void SlgMapCom::preReqMapInfo() {
    notYetBuilt("SlgMapCom::preReqMapInfo");
}

void SlgMapCom::setMapShowComplte() {
    notYetBuilt("SlgMapCom::setMapShowComplte");
}

void SlgMapCom::afterSlgMapClose() {
    notYetBuilt("SlgMapCom::afterSlgMapClose");
}

void SlgMapCom::clearData() {
    notYetBuilt("SlgMapCom::clearData");
}

void SlgMapCom::onNetClose() {
    notYetBuilt("SlgMapCom::onNetClose");
}

void SlgMapCom::jumpToSlgMapPosByKey(int /*tileKey*/, Task /*arrived*/, bool /*noConfirm*/, bool /*noPointer*/) {
    notYetBuiltOpener("SlgMapCom::jumpToSlgMapPosByKey");
}

void SlgMapCom::jumpToSlgMapPos(std::optional<int> x, std::optional<int> y, Task arrived, bool noPointer) {
    if (!x || !y) return;
    jumpToSlgMapPosByKey(convetGridToKey(*x, *y), std::move(arrived), true, noPointer);
}

void SlgMapCom::onListenGridChange(const std::vector<int>& /*bigGrids*/) {
    notYetBuilt("SlgMapCom::onListenGridChange");
}

void SlgMapCom::reqMapInfo(const std::vector<int>& /*bigGrids*/, Task done) {
    notYetBuilt("SlgMapCom::reqMapInfo");
    done();
}

void SlgMapCom::setCenterGridPos(int x, int y) {
    centre_ = {x, y};
}

const WorldMineRecord* SlgMapCom::getWorldMineData(int key) const {
    return findPrivateFirst(p_privateworldMineMap, p_worldMineMap, key);
}

const WorldMonsterRecord* SlgMapCom::getWorldMonsterData(int key) const {
    return findPrivateFirst(p_privateworldMonsterMap, p_worldMonsterMap, key);
}

const WorldCollectRecord* SlgMapCom::getWorldColoectData(int key) const {
    return findPrivateFirst(p_privateworldCollectMap, p_worldCollectMap, key);
}

const WorldCastleRecord* SlgMapCom::getWorldCastleData(int key) const {
    return findPrivateFirst(p_privateworldCastleMap, p_worldCastleMap, key);
}

const WorldCaveRecord* SlgMapCom::getWorldCaveData(int key) const {
    return findInBuckets(p_worldCaveMap, key);
}

const WorldLineRecord* SlgMapCom::getWorldLineData(int64_t id) const {
    if (const auto line = p_privateworldLineMap.find(id); line != p_privateworldLineMap.end()) return &line->second;
    const auto line = p_worldLineMap.find(id);
    return line == p_worldLineMap.end() ? nullptr : &line->second;
}

std::optional<int> SlgMapCom::checkActorBlock(int key) const {
    const auto anchor = p_tActorBlockToAnchorPos.find(key);
    if (anchor == p_tActorBlockToAnchorPos.end()) return {};
    return anchor->second;
}

void SlgMapCom::reqLeagueHelpPosData() {
    notYetBuilt("SlgMapCom::reqLeagueHelpPosData");
}

int SlgMapCom::getHelpDesPos(int castleKey) const {
    const auto helped = p_tLeagueHelpPosData.find(castleKey);
    return helped == p_tLeagueHelpPosData.end() ? 0 : helped->second;
}

int SlgMapCom::getHelpersCount(int castleKey) const {
    const auto helpers = p_tLeagueBeHelpPosData.find(castleKey);
    return helpers == p_tLeagueBeHelpPosData.end() ? 0 : int(helpers->second.size());
}

void SlgMapCom::playBgMusic(std::string_view key) {
    if (std::exchange(lastMusic_, key) != key) common_util::playSoundByConfig(lastMusic_);
}

void SlgMapCom::checkChangeBGM(bool /*inBattle*/) {
    notYetBuilt("SlgMapCom::checkChangeBGM");
}
