/*
 * Opens the championship's views and sends its sign-up request. Plain views are built at once
 * through `openView`, which passes this controller to them. The wealth ranking waits for a rank
 * request first, while the winners' panel and the rules go into shared frames. Buttons in the
 * views come back here through `Game.championCom`, so one view can lead to another without
 * including it.
 */
#include "ui/championShip/CCChampionCom.h"

#include "Game.h"
#include "config/StringTable.h"
#include "data/GameCom.h"
#include "protocol/champion.h"
#include "ui/championShip/CCChampionBet.h"
#include "ui/championShip/CCChampionFight.h"
#include "ui/championShip/CCChampionFightArea.h"
#include "ui/championShip/CCChampionFightResult.h"
#include "ui/championShip/CCChampionMatch.h"
#include "ui/championShip/CCChampionRankAward.h"
#include "ui/championShip/CCChampionSign.h"
#include "ui/championShip/CCChampionSignList.h"
#include "ui/championShip/CCChampionWealthRank.h"
#include "ui/championShip/CCChampionWinner.h"
#include "ui/common/ComContentUI.h"
#include "ui/common/SharedViewParams.h"
#include "ui/rank/RankCom.h"
#include "util/view_util.h"

GAME_MODULE(CCChampionCom)

namespace {

constexpr int kWealthPlaces = 100;
constexpr double kWinnerHeight = 550;

}  // namespace

void CCChampionCom::openMatchPanel() {
    openView<CCChampionMatch>(this);
}

void CCChampionCom::openSignPanel() {
    openView<CCChampionSign>(this);
}

void CCChampionCom::openSignListPanel() {
    openView<CCChampionSignList>(this);
}

void CCChampionCom::openBetPanel() {
    openView<CCChampionBet>(this);
}

void CCChampionCom::openFightPanel() {
    openView<CCChampionFight>(this);
}

void CCChampionCom::openFightAreaPanel() {
    openView<CCChampionFightArea>(this);
}

void CCChampionCom::openFightResultPanel() {
    openView<CCChampionFightResult>(this);
}

void CCChampionCom::openAwardPanel() {
    openView<CCChampionRankAward>(this, CCChampionRankAward::championship());
}

void CCChampionCom::openWealthRankPanel(int rankType) {
    // The view opens from the callback, because its constructor reads the board from `Game.rankDB`
    // once and does not request it. `rankType` is captured by value, as the callback may run after
    // this method has returned.
    Game.rankCom->reqRankList(rankType, 1, kWealthPlaces,
                              {this, [this, rankType] { openView<CCChampionWealthRank>(this, rankType); }});
}

void CCChampionCom::openWinnerPanel() {
    // The panel is a plain widget and needs a frame around it. The frame's height has to agree
    // with the panel's own `kHeight`, a separate constant.
    Game.tinyCom->openComAwardContent({.bPosAtCent = true, .hasCloseBtn = true, .nContenHight = kWinnerHeight},
                                      make<CCChampionWinner>());
}

void CCChampionCom::openRulePanel() {
    common_util::openComContentUI({.desc = stringCfgCom.content("chp_rule")});
}

void CCChampionCom::reqSign() {
    request(cmd::ChampionSign, {0});
}
