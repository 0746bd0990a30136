/*
 * Gathers the daily bands and the player's ladder place into the Kind that BowBandsUI shows.
 */
#include "ui/bow/BowSsDailyRankUI.h"

#include "Game.h"
#include "types/RankType.h"
#include "ui/bow/BowCom.h"
#include "ui/bow/BowDB.h"

namespace {

BowBandsUI::Kind dailyKind() {
    // One reading of the place gives both the text and the marked band, so the two agree.
    const int place = Game.bowDB->getBowSsMyRank();
    return {.layout = "ui/bow/bowSsDailyRankUI",
            .bands = Game.bowDB->getBowSsDailyRankList(),
            .placeText = Game.bowDB->getBowSsRankStr(place),
            .markedBand = Game.bowDB->getDailyAwardsIdByRank(place),
            .board = int(E_RANK_TYPE::BOW_SS_DAILY)};
}

}  // namespace

BowSsDailyRankUI::BowSsDailyRankUI(BowCom* ctrler) : BowBandsUI(ctrler, dailyKind()) {}
