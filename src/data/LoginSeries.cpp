/*
 * Asks for a player's data after a login in five steps, which common_util::series runs in order.
 * Each step but the last receives `next` and lets the chain go on by calling it or by passing it
 * to a request. The first and third steps go on after a fixed pause, without waiting for replies;
 * the second and fourth hand `next` to one request. The last step tells the game that the data is
 * ready.
 */
#include "data/LoginSeries.h"

#include "Game.h"
#include "config/Settings.h"
#include "data/GameSystemCom.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Node.h"
#include "lib/SubPkgHandler.h"
#include "ui/activity/ActivityCom.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/bow/BowCom.h"
#include "ui/chat/ChatCom.h"
#include "ui/chat/FriendCom.h"
#include "ui/dailyDungeon/DailyDungeonCom.h"
#include "ui/deploy/DeployCom.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/equip/EquipCom.h"
#include "ui/ghostDup/GhostDupCom.h"
#include "ui/guide/GuideCom.h"
#include "ui/guide/story/StoryCom.h"
#include "ui/league/LeagueCom.h"
#include "ui/lingshan/LingShanCom.h"
#include "ui/mail/MailCom.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/monsterIIDup/MonsterIIDupCom.h"
#include "ui/mystery/CCMysteryCapterCom.h"
#include "ui/recharge/RechargeCom.h"
#include "ui/role/PlayerCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/roleDh/RoleDhCom.h"
#include "ui/sevenDay/SevenDayCom.h"
#include "ui/shop/ShopCom.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"
#include "ui/talisman/TalismanCom.h"
#include "ui/task/TaskCom.h"
#include "ui/team/CCTeamCom.h"
#include "ui/tool/ToolCom.h"
#include "ui/wards/TavernCom.h"
#include "util/common_util.h"

namespace {

constexpr double kPauseAfterBasics = 0.1;
constexpr double kPauseAfterFeatures = 0.5;
/// For a new player whose device is still downloading.
constexpr double kLongPauseAfterFeatures = 0.6;

// Nothing here takes a callback, so the end of this function means only that the requests were
// made, not that they were answered.
void requestWorldMap() {
    Game.slgMapCom->reqLeagueHelpPosData();
    Game.slgCom->reqWorldPosState();
    Game.slgCom->reqMyMapInfo();
    Game.slgCom->reqMonKillInfo();
    Game.slgCom->reqTreasureBoxInfo();
    Game.slgCom->reqGetFavoriteList();
    Game.slgCom->reqCaveOpenList();
    Game.slgCom->reqCaveMyInfo();
    Game.slgCom->reqTreasureMapOp({});
    Game.slgCom->reqSlgActiveInfo();
    Game.slgCom->reqMonInvadeInfo();
    Game.slgCom->reqWorldSpecNum();
    Game.slgCom->reqLuoPanInfo();
}

void requestTasks() {
    Game.sevenDayCom->reqToSevenDayData();
    Game.taskCom->reqAchData();
    Game.taskCom->reqBoxData();
    Game.taskCom->reqSlgTaskData();
    Game.taskCom->reqSlgAwardBox(true);
    Game.taskCom->reqGroupBuyInfo();
    Game.dhCom->reqDhTaskList();
    Game.dhCom->reqGetBoxAward();
    Game.dhCom->reqFinishedList();
}

// Sub-packages matter only on mobile, or elsewhere when WinTestSubPkgDL is set; otherwise
// checkAllSubPkgFinish is not even called. Gender 0 marks the new player. On a phone with packages
// still to come, gender 0 gives 0.6 and any other gender 0.5.
double pauseAfterFeatures() {
    const bool downloading =
        (platform().isMobile() || settings().WinTestSubPkgDL) && !Game.subPkgHandler->checkAllSubPkgFinish();
    return downloading && Game.playerDB->getGender() == 0 ? kLongPauseAfterFeatures : kPauseAfterFeatures;
}

}  // namespace

// The order of this list is the order of the run. kStepCount in the header states its length, so a
// step added or removed here must be counted there too.
void LoginSeries::start() {
    common_util::series({{this, &LoginSeries::requestBasics},
                         {this, &LoginSeries::requestHomeCity},
                         {this, &LoginSeries::requestFeatures},
                         {this, &LoginSeries::requestStory},
                         {this, &LoginSeries::announce}},
                        {this, [this] { stepDone_(); }});
}

void LoginSeries::requestBasics(Task next) {
    Game.playerCom->reqServerOpenTime();
    Game.playerCom->reqGodMode();
    Game.gameSystemCom->reqSystemOpen();
    Game.gameSystemCom->reqBuildingOpen();
    Game.slgCom->reqParams();
    Game.actCom->c2sGetReadList();
    Game.actCom->c2sGetManaData();
    Game.actCom->c2sGetJuData();
    Game.actCom->c2sGetDailyJuData();
    Game.playerCom->reqToGetWorshipList();
    Game.toolCom->reqToolList();
    Game.talismanCom->reqToGetTalismanList();
    Game.playerCom->reqToGetRedValue();
    // League membership is looked at in the callback, not when the request is made. A player
    // without a league then skips the ghost dungeon and league data, while the requests below go
    // out without waiting for this.
    Game.leagueCom->reqPlayerLeagueData({this, [] {
                                             if (!Game.playerDB->isInLeague()) return;
                                             Game.ghostDupCom->reqToGetGhostDupData();
                                             Game.leagueCom->reqLeagueData();
                                         }});
    Game.leagueCom->reqToGetLeagueSkill();
    Game.chatCom->reqAllChatData();

    // `next` is captured by value, because the lambda runs after this method has returned.
    const auto goOn = [next] {
        Game.subPkgHandler->JustDoRepeatCreateOrDown(1);
        next();
    };
    Game.getNowScenceObj()->doSthDelay({this, goOn}, kPauseAfterBasics);
}

void LoginSeries::requestHomeCity(Task next) {
    // No timer here: the chain stands still until this request runs `next`.
    Game.ccBuildingCom->reqBuidingsInfo(next);
}

void LoginSeries::requestFeatures(Task next) {
    Game.friendCom->reqFriendList();
    Game.attendantCom->reqAttendantsList();
    Game.equipCom->reqEquipInfo();
    Game.equipCom->reqEquipDeployInfo();
    Game.deployCom->reqDeployTroopsDataInit();
    // The one conditional request of this step. It depends on the open systems, which the first
    // step asked for.
    if (Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::BOW)) Game.bowCom->reqToGetBowData();
    requestWorldMap();
    Game.lingshanCom->reqInitInfo();
    Game.mailCom->reqMailList();
    Game.shopCom->reqShopData();
    Game.tavernCom->reqTavernData();
    Game.ddCom->c2sGetDailyDungeonData();
    Game.actCom->reqToGetInvestmentData();
    Game.monsterIIDupCom->reqToGetMonsterIIDupData();
    requestTasks();
    Game.rcgCom->c2sGetTotalRcg();
    Game.rcgCom->reqRcgLst();
    Game.rcgCom->c2sGetGiftState();
    Game.guideCom->reqGuideData();
    Game.dungeonCom->reqGetDungeonData();
    Game.deployCom->reqNormalDupSoliderNum();
    Game.dungeonCom->c2sGetRewardData();
    Game.teamCom->reqTeamList();
    Game.mysteryCom->reqMysteryShortInfo();

    // allAsked_ means that the requests of this step have gone out and the pause is over. It does
    // not promise that the replies are in, and the story step is not covered by it.
    const auto goOn = [this, next] {
        next();
        allAsked_();
    };
    Game.getNowScenceObj()->doSthDelay({this, goOn}, pauseAfterFeatures());
}

void LoginSeries::requestStory(Task next) {
    // Not waited for; only the story progress below holds up the chain.
    Game.slgCom->reqCaveConqueryShow();
    Game.storyCom->c2sGetStoryPrgs(next);
}

// By now the chain has waited through callbacks for the home city and the story progress alone.
// The other requests were given time but not confirmed, so code that runs from here must not take
// their replies for granted.
void LoginSeries::announce() {
    Game.gameSystemCom->sytemUpdateEnable();
    Game.onDataReady();
}
