/*
 * Gathers the own place on the weekly ladder board, the award band that place falls in and the
 * ladder score into one Kind when the view is built, and leaves all the drawing to BowBandsUI.
 */
#include "ui/bow/BowSsWeekRankUI.h"

#include "Game.h"
#include "types/RankType.h"
#include "ui/bow/BowCom.h"
#include "ui/bow/BowDB.h"
#include "ui/rank/RankDB.h"
#include "ui/role/CurrencyDB.h"

namespace {

BowBandsUI::Kind weeklyKind() {
    const int place = Game.rankDB->getMyRank(E_RANK_TYPE::BOW_SS_WEEKLY);
    return {.layout = "ui/bow/bowSsWeekRankUI",
            .bands = Game.bowDB->getBowSsWeeklyRankList(),
            .placeText = RankDB::getRankName(place),
            .score = Game.currencyDB->getBowSsScore(),
            .markedBand = Game.bowDB->getWeeklyAwardsIdByRank(place),
            .board = int(E_RANK_TYPE::BOW_SS_WEEKLY)};
}

}  // namespace

BowSsWeekRankUI::BowSsWeekRankUI(BowCom* ctrler) : BowBandsUI(ctrler, weeklyKind()) {}
