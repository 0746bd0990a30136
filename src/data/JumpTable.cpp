/*
 * Turns a `GameSystemRow` into an opened screen. `jumpTo` settles the argument, logs the jump,
 * closes the open views where the type asks for it, and then offers the type to five openers in
 * turn. An opener returns at once on a type outside its switch, and no type stands in two
 * switches, so one jump reaches at most one opening call; a type found in none opens nothing. No
 * state is kept here: the work is done by the modules of `Game`, which must exist by the time of a
 * jump.
 */
#include "data/JumpTable.h"

#include "Game.h"
#include "config/GameSystemConfig.h"
#include "data/GameSystemCom.h"
#include "data/TransSceneCom.h"
#include "ui/activity/ActivityCom.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/bow/BowCom.h"
#include "ui/chat/ChatCom.h"
#include "ui/chat/FriendCom.h"
#include "ui/common/UIManager.h"
#include "ui/dailyDungeon/DailyDungeonCom.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/ghostDup/GhostDupCom.h"
#include "ui/league/LeagueCom.h"
#include "ui/mail/MailCom.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/monsterIIDup/MonsterIIDupCom.h"
#include "ui/mystery/CCMysteryCapterCom.h"
#include "ui/rank/RankCom.h"
#include "ui/recharge/RechargeCom.h"
#include "ui/role/PlayerCom.h"
#include "ui/roleDh/RoleDhCom.h"
#include "ui/sevenDay/SevenDayCom.h"
#include "ui/shop/ShopCom.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/talisman/TalismanCom.h"
#include "ui/task/TaskCom.h"
#include "ui/team/CCTeamCom.h"
#include "ui/tool/ToolCom.h"
#include "ui/wards/TavernCom.h"
#include "ui/wards/WardsCom.h"

namespace {

using enum E_SYSTEM_TYPE;
using Argument = std::optional<int>;

// The name by which `UIManager` is asked for the dungeon view. If it stopped matching,
// `openMainDungeon` would open the dungeon anew even while it is showing.
constexpr std::string_view kDungeonView = "CCDupView";
// The page of the task view that `SLG_AWARD_BOX` opens, whatever page its row holds.
constexpr int kAwardBoxPage = 4;
/// The pages of the cave that show the store and the forge.
constexpr int kStorePage = 2;
constexpr int kForgePage = 3;

// A type missing here has the caller's argument overwritten with its row's page. Only
// `openBuilding` and `openPlace` are handed the argument, so listing a type that another opener
// serves would change nothing but the log. For a listed type an absent argument stays absent; the
// row's page does not step in.
constexpr std::array kTakeCallersArgument = {DUP_HARD,
                                             TREE,
                                             SLG_BUILDING_LQH_OPT,
                                             SLG_BUILDING_DONGFU,
                                             SLG_BUILDING_CANGKU,
                                             SLG_BUILDING_TIEJIANGPU,
                                             SLG_BUILDING_XIANQUAN,
                                             SLG_BUILDING_XIANCAO,
                                             SLG_BUILDING_ZIJING,
                                             SLG_BUILDING_SHUZHUO,
                                             SLG_BUILDING_FUZHOUSHU,
                                             SLG_BUILDING_XINALINGSHU,
                                             SLG_BUILDING_JULINGTAI,
                                             BOW_LIST};

// `DUP` is not among these because `openMainDungeon` does its own closing: with every view closed
// beforehand, it could not go back to a dungeon that is still open.
constexpr std::array kCloseAllViewsFirst = {HUD, TASK, ATTENDANT, WARDS, LEAGUE, DUP_HARD, ATTENDANT_DETAIL, SLG_MAP};

// Goes back to the dungeon view when it is already open, and otherwise closes everything and opens
// it afresh. The view is thus not opened a second time over itself.
void openMainDungeon() {
    if (Game.uiManager->isOpen(kDungeonView)) {
        Game.uiManager->closeTopViewUntilViewShow(kDungeonView);
    } else {
        Game.uiManager->closeAllView();
        Game.dungeonCom->openDungeonView();
    }
}

// Each of the following serves its own types and ignores the others.

void openBuilding(E_SYSTEM_TYPE type, Argument argument) {
    CCBuildingCom& home = *Game.ccBuildingCom;
    switch (type) {
        // None of these three takes the caller's argument, so what arrives here is the row's page.
        case BOW:
        case BOW_SS:
        case LING_SHAN: return home.jumpToBuilding(E_BUILDING::DOUFATAI, argument);
        case TREE: return home.jumpToBuilding(E_BUILDING::GUSHU, argument);
        case SLG_BUILDING_DONGFU: return home.jumpToBuilding(E_BUILDING::DONGFU, argument);
        // Forge and store are pages of the building that `SLG_BUILDING_DONGFU` opens, and the
        // fixed page replaces the argument: a jump to `SLG_BUILDING_TIEJIANGPU` with 7 still shows
        // page 3.
        case SLG_BUILDING_TIEJIANGPU: return home.jumpToBuilding(E_BUILDING::DONGFU, kForgePage);
        case SLG_BUILDING_CANGKU: return home.jumpToBuilding(E_BUILDING::DONGFU, kStorePage);
        case SLG_BUILDING_ZIJING: return home.jumpToBuilding(E_BUILDING::ZIKUANG, argument);
        case SLG_BUILDING_XIANCAO: return home.jumpToBuilding(E_BUILDING::XIANCAO, argument);
        case SLG_BUILDING_XIANQUAN: return home.jumpToBuilding(E_BUILDING::XIANQUAN, argument);
        case SLG_BUILDING_SHUZHUO:
        case SLG_BUILDING_LQH_OPT: return home.jumpToBuilding(E_BUILDING::LUOQINGHE, argument);
        case SLG_BUILDING_FUZHOUSHU: return home.jumpToBuilding(E_BUILDING::PEN, argument);
        case SLG_BUILDING_XINALINGSHU: return home.jumpToBuilding(E_BUILDING::BOOK, argument);
        case SLG_BUILDING_JULINGTAI: return home.jumpToBuilding(E_BUILDING::JULINGTAI, argument);
        default: return;
    }
}

// Gets the row's page and never sees the caller's argument. Where a call below passes no page, the
// row's page has no effect.
void openGrowth(E_SYSTEM_TYPE type, int page) {
    switch (type) {
        case ROLE: return Game.playerCom->openRoleInfoUI(page);
        case PRAY: return Game.playerCom->openPrayUI();
        case DH: return Game.dhCom->openRoleDhView(page);
        case TOOL: return Game.toolCom->openToolUI(page);
        case TASK: return Game.taskCom->openTaskView(page);
        // The same view as `TASK`, but the default of `openTaskView` picks the page, not the row.
        case DAOHANGTASK: return Game.taskCom->openTaskView();
        case SLG_AWARD_BOX: return Game.taskCom->openTaskView(kAwardBoxPage);
        case TASK_CORE: return Game.taskCom->openTaskCoreView();
        case ATTENDANT: return Game.attendantCom->openAttendantUI(page);
        case ATTENDANT_DETAIL: return Game.attendantCom->openAttendantDetailOnMain(page);
        case WARDS: return Game.tavernCom->openTavernUI(page);
        case TAVEN_EXCHANGE: return Game.wardsCom->openExchangeUI();
        case TALISMAN: return Game.talismanCom->openTalismanUI();
        // The row's page is the second argument here; the first is fixed at 0.
        case TALISMAN_DETAIL: return Game.talismanCom->openTalismanDetailUI(0, page);
        case TALISMAN_BAG: return Game.talismanCom->openTalismanBagUI(page);
        case MANUAL: return Game.dungeonCom->openPowerManualView();
        case POWER_MANUAL: return Game.dungeonCom->openPowerManualView(page);
        default: return;
    }
}

// The argument has been settled by `jumpTo`: the caller's for `DUP_HARD` and `BOW_LIST`, the row's
// page for the others. `SLG_CAVE_MAIN`, for example, opens with its row's page even if the caller
// passed a value.
void openPlace(E_SYSTEM_TYPE type, Argument argument) {
    switch (type) {
        case HUD: return Game.gameSystemCom->openHomeViewWithcloseSlgMapIfExist();
        case DUP: return openMainDungeon();
        case DUP_HARD: return Game.dungeonCom->openDungeonView(argument);
        case LIUDAO: return Game.ddCom->openLiudao();
        case SANJIE: return Game.ddCom->openSanjie();
        case GHOST_DUP: return Game.ghostDupCom->openGhostDup();
        case MONSTER_II_DUP: return Game.monsterIIDupCom->openMonsterIIDupUI();
        case BOW_LIST: return Game.bowCom->openBowListUI(argument);
        case MYSTERY_CHAPTER: return Game.mysteryCom->jumpToMysteryChapterView();
        case SLG_MAP: return Game.transSceneCom->transToScene(Place::WorldMap);
        case SLG_CAVE_MAIN: return Game.slgCom->openContestMainUi(argument);
        // These four fix the number in the code, so `SLG_CAVE_CITY_2` passes 2 even if its row
        // holds another page.
        case SLG_CAVE_CITY_1: return Game.slgCom->openContestMainUi(1);
        case SLG_CAVE_CITY_2: return Game.slgCom->openContestMainUi(2);
        case SLG_CAVE_CITY_3: return Game.slgCom->openContestMainUi(3);
        case SLG_CAVE_CITY_4: return Game.slgCom->openContestMainUi(4);
        default: return;
    }
}

void openCommunity(E_SYSTEM_TYPE type, int page) {
    switch (type) {
        case MAIL: return Game.mailCom->openMailBox(page);
        case CHAT: return Game.chatCom->openChatUI(page);
        case FRIEND: return Game.friendCom->openFriendUI(page);
        case LEAGUE: return Game.leagueCom->openLeague();
        case LEAGUE_DONATE: return Game.leagueCom->openLeagueDonateUI();
        // A page of 0 counts as no page and goes out as absent; a page of 3 goes out as 3.
        case RANK: return Game.rankCom->openRankUI(page != 0 ? std::optional<int>(page) : std::nullopt);
        case MK_TEAM: return Game.teamCom->checkOpenTeamView(E_TEAM_TYPE::SLG_TEAM);
        default: return;
    }
}

void openOffer(E_SYSTEM_TYPE type, int page) {
    switch (type) {
        // The row's page is cast straight to the shop type, so the row has to hold a value of
        // `E_SHOP_TYPE`. The shops further down name their type and ignore the page.
        case SHOP: return Game.shopCom->openShopUI(E_SHOP_TYPE(page));
        case COM_SHOP: return Game.shopCom->openComShopUI(E_SHOP_TYPE(page));
        case BOW_SHOP: return Game.shopCom->openShopUI(E_SHOP_TYPE::BOW);
        case RANDOM_SHOP_COMMON: return Game.shopCom->openShopUI(E_SHOP_TYPE::RANDOM);
        case SCORE_SHOP_TAL: return Game.shopCom->openShopUI(E_SHOP_TYPE::TALISMAN);
        case LUNDAO_SHOP: return Game.shopCom->openShopUI(E_SHOP_TYPE::LUNDAO);
        case RECHARGE: return Game.rcgCom->openRcgView();
        case VIP: return Game.rcgCom->openRcgView("vip", page);
        case FIRST_CHARGE: return Game.rcgCom->openFrcgView();
        case MONTH_WEEK_CARD: return Game.rcgCom->openMonthWeekCard();
        case ACTIVITY: return Game.actCom->openActView();
        case WELFARE: return Game.actCom->openWelfareView();
        // Here the row's page is the id of an activity.
        case GO_TO_ACT: return Game.actCom->openActById(page);
        case LOTTERY_ACT: return Game.actCom->openLotteryView();
        case SIGN_IN: return Game.actCom->openSignInView();
        case LV_TEHUI: return Game.actCom->openRmbRcgView();
        case NEW_GROUP_BUY: return Game.actCom->openNewGroupBuy();
        case SEVENDAY: return Game.sevenDayCom->openSevenDayUI();
        case NEW_SERVER_BANK: return Game.sevenDayCom->openSevenDayRankUI();
        default: return;
    }
}

}  // namespace

void jumpTo(const GameSystemRow& function, Argument argument) {
    const E_SYSTEM_TYPE type = function.type;
    // Settled first, so that the log and the openers see the same argument. With a row's page of 2
    // and a caller's 5, `TREE` gets 5 and `BOW` gets 2.
    if (std::ranges::count(kTakeCallersArgument, type) == 0) argument = function.page;
    printLog("jump", "function %d with (%s)", function.id, argument);
    // Has to precede the openers, or it would take down the screen just opened.
    if (std::ranges::count(kCloseAllViewsFirst, type) > 0) Game.uiManager->closeAllView();
    // The order of these five calls is free as long as no type is served by two of them; a type
    // added to a second switch would open two screens.
    openBuilding(type, argument);
    openPlace(type, argument);
    openGrowth(type, function.page);
    openCommunity(type, function.page);
    openOffer(type, function.page);
}
