/*
 * Gathers the season bands, place, score and marked band into one Kind, which BowBandsUI receives
 * at construction.
 */
#include "ui/bow/BowRankUI.h"

#include "Game.h"
#include "config/StringTable.h"
#include "types/RankType.h"
#include "ui/bow/BowCom.h"
#include "ui/bow/BowDB.h"
#include "ui/rank/RankDB.h"

namespace {

BowBandsUI::Kind seasonKind() {
    // Place 0 shows a text instead of a number; the same place also picks the marked band.
    const int place = Game.rankDB->getMyRank(E_RANK_TYPE::BOW);
    return {.layout = "ui/bow/bowRankUI",
            .bands = Game.bowDB->getBowRankList(),
            .placeText = place == 0 ? stringCfgCom.content("bow_tips_4") : std::to_string(place),
            .score = Game.bowDB->getLastRankScore(),
            .markedBand = Game.bowDB->getMyRankSection(place),
            .board = int(E_RANK_TYPE::BOW)};
}

}  // namespace

BowRankUI::BowRankUI(BowCom* ctrler) : BowBandsUI(ctrler, seasonKind()) {}
