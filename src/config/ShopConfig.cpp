#include "config/ShopConfig.h"

#include "config/BowConfig.h"
#include "config/MkMonsterDupConfig.h"
#include "config/RankConfig.h"
#include "config/SystemParamConfig.h"
#include "types/RankType.h"

bool arenaRankGatePasses(int bowRank, int place) {
    if (bowRank == 0) return true;
    const RankRow* board = RankConfig.find(toInt(E_RANK_TYPE::BOW));
    const bool ranked = place >= 1 && (!board || place <= board->rank_num);
    return ranked && place <= bowRank;
}

bool arenaSectionGatePasses(int bowSection, int64_t lastRankScore) {
    return bowSection == 0 || bowSectionOfScore(lastRankScore) >= bowSection;
}

bool arenaSeasonRankGatePasses(int ssRank, int ladderPlace) {
    return ssRank == 0 || (isLadderPlace(ladderPlace) && ladderPlace <= ssRank);
}

bool monsterDungeonGatePasses(int mkDup, int floorsPassed) {
    if (mkDup == 0) return true;
    const auto& floors = MkMonsterDupConfig.getIds();
    const int last = floors.empty() ? 1 : floors.back();
    return std::min(floorsPassed + 1, last) > mkDup;
}

bool guildLevelGatePasses(int leagueLv, int guildLevel) {
    return leagueLv == 0 || guildLevel >= leagueLv;
}

bool caveLevelGatePasses(int fairyLandLv, std::optional<int> caveLevel) {
    return !caveLevel || fairyLandLv == 0 || fairyLandLv <= *caveLevel;
}

std::optional<AttrTriple> steryRefreshPrice(int kind) {
    if (kind == 1) return AttrTriple::item(kSteryTalRefreshItem, systemParam<int64_t>(kSteryTalRefreshPriceParam));
    const AttrList prices = systemParam<AttrList>(kSteryRefreshPriceParam);
    if (prices.empty()) return std::nullopt;
    return prices.front();
}
