// The openers of the contest's views, as `Game.slgCom` offers them.
#include "Game.h"
#include "config/GameSystemConfig.h"
#include "data/GameCom.h"
#include "data/GameSystemCom.h"
#include "data/LocalDB.h"
#include "data/TransSceneCom.h"
#include "types/CommType.h"
#include "config/WorldMapConfig.h"
#include "types/SystemFuncType.h"
#include "ui/common/SharedViewParams.h"
#include "ui/common/UIManager.h"
#include "ui/rank/RankCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/slgContest/CCSlgCaveTips.h"
#include "ui/slg/slgContest/CCSlgConqueryShow.h"
#include "ui/slg/slgContest/CCSlgContestMain.h"
#include "ui/slg/slgContest/CCSlgLogNotify.h"
#include "ui/slg/slgContest/CCSlgRank.h"
#include "ui/slg/slgContest/CCSlgRankAward.h"
#include "ui/slg/slgContest/CCSlgShop.h"
#include "ui/slg/slgContest/CCSlgSupply.h"
#include "ui/slg/slgContest/CCSlgZhengShou.h"

namespace {

constexpr int kRankPlaces = 100;
constexpr double kStripTitleDrop = 28;

}  // namespace

void SlgBaseCom::openContestMainUi(std::optional<int> landId) {
    // The view is made only in the reply, as it needs the lands from it; a reply with a non-zero
    // code opens nothing.
    request(cmd::SlgCaveDetail, {0}, [landId](const s2c_slg_cave_lands& reply) {
        if (reply.code != 0) return;
        // A main view still in place is kept, so a second reply doesn't stack another, and the
        // landId of that call has no effect. A dirty one doesn't count as open.
        if (auto* open = Game.uiManager->getLayer<CCSlgContestMain>(); open && !open->isDirty()) return;
        Game.addLayer(make<CCSlgContestMain>(landId, reply.fairy_land_info));
    });
}

void SlgBaseCom::openCaveTips(const SlgCaveInfo& land) {
    Game.addLayer(make<CCSlgCaveTips>(land));
}

void SlgBaseCom::openCaveZhengShouUi(const SlgCaveInfo& land) {
    Game.addLayer(make<CCSlgZhengShou>(land));
}

void SlgBaseCom::openCaveShop(const SlgCaveInfo& land) {
    Game.addLayer(make<CCSlgShop>(land));
}

void SlgBaseCom::openCaveSupply(int landId) {
    if (!checkSystemsOpen(fairyLandSystems(landId))) return;
    Game.addLayer(make<CCSlgSupply>(landId));
}

void SlgBaseCom::openCaveRankUi(int rankType) {
    // CCSlgRank is made in the callback rather than at once, because it shows what the rank reply
    // brought.
    Game.rankCom->reqRankList(rankType, 1, kRankPlaces,
                              {this, [rankType] { Game.addLayer(make<CCSlgRank>(rankType)); }});
}

void SlgBaseCom::openCaveRankAwardUi(int rankType, int landId, int rank) {
    Game.addLayer(make<CCSlgRankAward>(rankType, landId, rank));
}

// Shows the conquerors once several checks pass: no story is running, both systems are open, at
// least one land in p_caveShowList has a conqueror, and the stored turn differs from the current
// one.
void SlgBaseCom::openCaveConqueryShowUi() {
    if (Game.uiManager->isStorying()) return;
    if (!Game.gameSystemCom->checkSystemOpenBySysId(E_SYSTEM_ID::SLG_MAP) ||
        !Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::SLG_CONQUERY_SHOW))
        return;
    if (std::ranges::none_of(p_caveShowList, [](const SlgCaveInfo& land) { return !land.conquerors.empty(); })) return;
    // The stored turn defaults to 0, so with nothing stored a p_caveTurn of 0 also ends here. This
    // method reads the key but doesn't write it.
    if (Game.localDB->getIntForKey(CCSlgConqueryShow::roundKey(), 0) == p_caveTurn) return;
    // The strip is made first because its height goes into the parameters of the frame that holds
    // it.
    const Ref<CCSlgConqueryShow> strip = make<CCSlgConqueryShow>(p_caveShowList);
    Game.tinyCom->openComAwardContent({.bPosAtCent = true,
                                       .closeOnClickAnywhere = true,
                                       .hasCloseBtn = false,
                                       .sAnimaFileName = "dh_break_through",
                                       .sAnimaName = "dongtianzhizhu",
                                       .nAnimaPosY = -kStripTitleDrop,
                                       .nContenHight = strip->getContentHeight()},
                                      strip);
}

// A log that arrives away from the world map is dropped. On the map one view collects the logs
// through addLog; a new one is made only when there is none or the present one is dirty.
void SlgBaseCom::showCaveLogNotify(const s2c_slg_cave_log& log) {
    if (!Game.uiManager->isOpen(Place::WorldMap)) return;
    if (auto* open = Game.uiManager->getLayer<CCSlgLogNotify>(); open && !open->isDirty()) return open->addLog(log);
    Game.addLayer(make<CCSlgLogNotify>(log), UIZorder::Highest);
}
