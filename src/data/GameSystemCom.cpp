/*
 * Remembers which functions are open and tests the rule that opens them. Story, guide, dungeon and
 * role events lead to onSystemStateUpdate, which sweeps the config and stores what is due; lists
 * from the server enter through setServerOpen. Both paths end in setSystemOpen, which changes the
 * remembered set and announces new entries once announcing is on. The live checks pass a
 * FunctionStanding built from the current state to openingOf, while isOpenBySystemId and the entry
 * tests read what is stored, together with recharge and activity data.
 */
#include "data/GameSystemCom.h"

#include "Game.h"
#include "config/ActivitySevenConfig.h"
#include "config/FuncListConfig.h"
#include "config/GameSystemConfig.h"
#include "config/Settings.h"
#include "data/LogicCom.h"
#include "protocol/game_system.h"
#include "types/GuideCommand.h"
#include "ui/activity/ActivityCom.h"
#include "ui/common/FuncOpen.h"
#include "ui/common/UIManager.h"
#include "ui/recharge/RechargeCom.h"
#include "ui/sevenDay/SevenDayCom.h"
#include "ui/sevenDay/SevenDayDB.h"

GAME_MODULE(GameSystemCom)

namespace {

// Functions with a rule of their own.
constexpr int kFirstCharge = 18;
constexpr int kRecharge = 20;
constexpr int kLottery = 80;
constexpr int kSevenDay = 85;
constexpr int kSignIn = 501;
constexpr int kFirstLevelGift = 502;
constexpr int kLastLevelGift = 508;
constexpr int kSevenDayRank = 1039;

// Entries of the HUD's function list with a rule of their own.
constexpr int kFirstChargeEntry = 4;
constexpr int kVip5GiftEntry = 5;
constexpr int kVip8GiftEntry = 6;
constexpr int kVip12GiftEntry = 7;
constexpr int kLevelGiftEntry = 10;
constexpr int kGroupBuyEntry = 22;

constexpr int kActivityEntryType = 1;

bool isAllOpen() {
    return settings().DebugCfg.OPEN_ALL_SYS;
}

/// The first-charge entry gives way to one VIP gift after another. Absent for an entry that is none of these.
std::optional<bool> showsRechargeOffer(int entryId, bool open) {
    const bool firstCharge = Game.rcgCom->isOpenFrcg();
    if (entryId == kFirstChargeEntry) return firstCharge;
    const std::optional<int> giftLevel = Game.rcgCom->getGiftVipLv();
    // Without a gift level this also hides entries that the switch does not name. With level 8,
    // entry 6 shows if the function is open while 5 and 7 stay hidden; an entry such as 9 gets no
    // answer, and isShowEntry goes on with its general tests.
    if (!giftLevel) return false;
    switch (entryId) {
        case kVip5GiftEntry: return giftLevel == 5 && open && !firstCharge;
        case kVip8GiftEntry: return giftLevel == 8 && open;
        case kVip12GiftEntry: return giftLevel == 12 && open;
        default: return std::nullopt;
    }
}

bool hasRankingToday() {
    const ActivitySevenRow* today = ActivitySevenConfig.find(Game.sevenDayDB->getOpenDay());
    return today && today->rank_id > 0;
}

}  // namespace

GameSystemCom::GameSystemCom() {
    using namespace GlobalEvent;
    for (const std::string_view progress : {on_story_finish, GUIDE_DONE, on_dungeon_data_update}) {
        registerEventListener(progress, [this](const Event& event) { onSystemStateUpdate(event.data); });
    }
    registerEventListener(ON_ROLE_DH_UPGRADE, [this] { onSystemStateUpdate(); });
    registerEventListener(ON_GUILDE_EXECUTE_COMMAND,
                          [this](const Event& event) { obey(event.data.as<GuideCommand>()); });

    const auto openListed = [this](const auto& message) {
        for (const int systemId : message.func_list) setServerOpen(systemId);
    };
    registerNetHandler(cmd::FuncList, openListed);
    registerNetHandler(cmd::FuncBuild, openListed);
}

void GameSystemCom::clear() {
    announcing_ = false;
    openLst_.clear();
    // Both sets must go together: setServerOpen acts only on an id that is new to serverOpen_, so
    // it would ignore one left behind.
    serverOpen_.clear();
}

bool GameSystemCom::isOpenBySystemId(Code systemId) const {
    if (isAllOpen()) return true;
    return openLst_.contains(systemId) && (systemId != kRecharge || Game.rcgCom->getDB().rcgEnabled());
}

bool GameSystemCom::isOpenByFuncId(int entryId) const {
    if (isAllOpen()) return true;
    if (entryId == kLevelGiftEntry) return !Game.actCom->getLvGiftLst().empty();
    return isOpenBySystemId(FuncListConfig.get(entryId).gamesystem_id);
}

// The order matters. The lottery ignores whether its function is open, and the first-charge
// function comes before the return for closed ones because its own entry can show even then.
bool GameSystemCom::isShowEntry(int systemId, int entryId) const {
    const bool open = isOpenBySystemId(systemId);
    if (systemId == kLottery) return Game.actCom->getLotteryContenId().has_value();
    if (systemId >= kFirstLevelGift && systemId <= kLastLevelGift) {
        return open && Game.actCom->hasTehui(FuncListConfig.get(entryId).content_id);
    }
    if (systemId == kFirstCharge) {
        if (const auto shown = showsRechargeOffer(entryId, open)) return *shown;
    }
    if (!open) return false;
    if (systemId == kSevenDay) return Game.sevenDayCom->isSevenDayActOpen();
    if (systemId == kSevenDayRank) return hasRankingToday();
    if (systemId == kSignIn) return Game.actCom->bShowSignInView();
    if (entryId == kGroupBuyEntry) return Game.actCom->getDB().hasGroupBuyOpen();
    const FuncListRow& entry = FuncListConfig.get(entryId);
    return entry.entry_type != kActivityEntryType || Game.actCom->isOpenAct(entry.activity_id);
}

// If function 1 needs function 2, the first pass finds 1 blocked and opens 2, the second opens 1,
// and the third opens nothing and ends the loop.
void GameSystemCom::onSystemStateUpdate(const EventData& data) {
    // A function that opens may be the pre-function of one that was looked at before it.
    while (openDueFunctions()) {
    }
    Game.dispatchCustomEvent(GlobalEvent::on_system_state_update, data);
}

bool GameSystemCom::openDueFunctions() {
    const size_t before = openLst_.size();
    for (const int systemId : GameSystemConfig.getIds()) {
        // Stored functions are not tested again, so one whose condition later stops holding stays
        // open.
        if (!openLst_.contains(systemId) && checkSystemOpenBySysId(systemId)) setSystemOpen(systemId, true);
    }
    return openLst_.size() > before;
}

// The insertion must come before the test of announcing_: it has to happen while announcements are
// still off, and its result limits the event to the first opening.
void GameSystemCom::setSystemOpen(int systemId, bool open) {
    if (!open) {
        // serverOpen_ keeps the id, so a repeated server list does not reopen the function, though
        // the next sweep does if its rule still holds.
        openLst_.erase(systemId);
    } else if (openLst_.insert(systemId).second && announcing_) {
        Game.dispatchCustomEvent(GlobalEvent::ON_SYSTEM_OPEN, systemId);
        if (GameSystemConfig.get(systemId).need_tips == 1) showOpenTips(systemId);
    }
}

void GameSystemCom::setServerOpen(int systemId, bool open) {
    if (open && serverOpen_.insert(systemId).second) setSystemOpen(systemId, true);
}

void GameSystemCom::reqSystemOpen() {
    request(cmd::FuncList, {0});
}

void GameSystemCom::reqBuildingOpen(int systemId, Task activated) {
    // The callback only reports success; the functions themselves are opened by the handler that
    // the constructor registers for the same command.
    request(cmd::FuncBuild, {systemId}, [activated](const s2c_func_build_list& reply) {
        if (reply.code == 0) activated();
    });
}

void GameSystemCom::showOpenTips(int systemId) {
    Game.logicCom->addCmd({this, [] { return Game.uiManager->isShow("HudView"); }},
                          {this, [this, systemId] { openNewFuncTips(systemId); }});
}

void GameSystemCom::openNewFuncTips(int systemId) {
    // The queued command may run well after the opening, so the scene is tested only now; during a
    // battle the popup is dropped, not postponed.
    if (Game.getScenceIdx() != SCENCE_ID::BATTLE) openView<FuncOpen>(systemId);
}

// The open test reads the remembered set, so a pre-function counts only once it is stored, which
// is why onSystemStateUpdate repeats its sweep.
FunctionStanding GameSystemCom::standing(bool withListing) const {
    return {
        .listed = [this, withListing](int systemId) { return withListing && serverOpen_.contains(systemId); },
        .meets = [](const AttrList& conditions) { return bool(Game.checkConditionList(conditions)); },
        .open = [this](int systemId) { return isOpenBySystemId(systemId); },
    };
}

void GameSystemCom::tipWhyClosed(Code systemId, Opening opening) const {
    const GameSystemRow& row = GameSystemConfig.get(systemId);
    if (opening == Opening::Unmet) {
        if (const auto unmet = Game.checkConditionList(row.condition).unmet) Game.tipMsg(getConditionStr(*unmet));
    } else if (opening == Opening::WaitsForPreFunction) {
        Game.tipMsg(getActiveFucnStr(row.pre_sys_id));
    }
}

bool GameSystemCom::checkSystemOpenBySysId(Code systemId, bool withTips, Callback<void(bool)> reachable) const {
    if (!isAllOpen()) {
        const GameSystemRow& row = GameSystemConfig.get(systemId);
        // An unknown id comes back as a row with id 0. With the debug switch on, this test is
        // skipped and such an id counts as open.
        if (row.id == 0) return false;
        const Opening opening = openingOf(systemId, standing());
        if (opening != Opening::Open) {
            // What the server opens by itself says nothing of why it has not; an activation waits for its payment.
            if (row.from_server == OpenedBy::Server) return false;
            if (opening == Opening::Due) {
                // A due function still returns false and gives no toast; only this call tells it
                // from a closed one, and Goto relies on that.
                reachable(false);
            } else if (withTips) {
                tipWhyClosed(systemId, opening);
            }
            return false;
        }
    }
    reachable(true);
    return true;
}

bool GameSystemCom::checkSystemOpen(E_SYSTEM_TYPE type, bool withTips) const {
    const std::optional<int> systemId = SystemGate(type).systemId();
    return !systemId || checkSystemOpenBySysId(*systemId, withTips);
}

bool GameSystemCom::checkSystemOpenAndTips(E_SYSTEM_TYPE type, Task ifOpen) const {
    if (!checkSystemOpen(type, true)) return false;
    ifOpen();
    return true;
}

bool GameSystemCom::checkSystemCondition(Code systemId, bool withTips, Task ifMet) const {
    const Opening opening = openingOf(systemId, standing(false));
    // Only these two standings fail. A function that meets its own conditions but still waits for
    // the server or its activation returns true and runs ifMet.
    if (opening == Opening::Unmet || opening == Opening::WaitsForPreFunction) {
        if (withTips) tipWhyClosed(systemId, opening);
        return false;
    }
    ifMet();
    return true;
}

bool GameSystemCom::checkPreFuncOpen(Code systemId, bool withTips) const {
    const int before = GameSystemConfig.get(systemId).pre_sys_id;
    if (before == 0 || isOpenBySystemId(before)) return true;
    if (withTips) Game.tipMsg(getActiveFucnStr(before));
    return false;
}

// The loop does not stop at the first failure: if two of three conditions fail, both are toasted
// and ifMet does not run. An empty list counts as met.
bool GameSystemCom::checkConditionListAndTips(const AttrList& conditions, Task ifMet, bool withTips) const {
    bool met = true;
    for (const AttrTriple& condition : conditions) {
        if (isAllOpen() || Game.checkEnough(condition)) continue;
        met = false;
        if (withTips) Game.tipMsg(getConditionStr(condition));
    }
    if (met) ifMet();
    return met;
}

// A condition of another kind makes the answer false, whatever dungeon was passed. With a single
// need of dungeon 30, a value of 30 passes and 29 does not; a function without conditions passes
// too.
bool GameSystemCom::checkDupOpen(Code systemId, int lastPassedDungeon) const {
    return isAllOpen() || std::ranges::all_of(GameSystemConfig.get(systemId).condition, [&](const AttrTriple& need) {
               return need.is(E_ROLE_ATTR::DUP_PROCESS) && need.num <= lastPassedDungeon;
           });
}
