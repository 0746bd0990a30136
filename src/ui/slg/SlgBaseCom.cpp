/*
 * Keeps the player's own standing on the world map between screens: troops, castle, kill progress,
 * world factors and event records, as the server's messages and game events report them. The
 * constructor subscribes to both, and a handler that finds a non-zero code in a reply returns
 * early and leaves the stored state as it was. Troop messages also rewrite the stored lineups,
 * then refresh two values derived from the troop map: the strongest idle power and the set of
 * teams with a red dot. A periodic tick advances the troops' timers and the incoming attack
 * entries. Clearing returns the state to its starting values for the next account, and the open
 * team slots are rebuilt when the data is ready.
 */
#include "ui/slg/SlgBaseCom.h"

#include <algorithm>
#include <cmath>

#include "Game.h"
#include "config/BaseAttendantConfig.h"
#include "config/BaseTalismanConfig.h"
#include "config/HomeRules.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "config/WorldMapConfig.h"
#include "data/GameCom.h"
#include "data/GameSystemCom.h"
#include "data/LogicCom.h"
#include "data/TransSceneCom.h"
#include "engine/core/Saturating.h"
#include "lib/TimeEx.h"
#include "protocol/home.h"
#include "types/GlobalEvent.h"
#include "types/GuideCommand.h"
#include "types/HallBuildingType.h"
#include "types/ReplayMark.h"
#include "types/SystemFuncType.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/UIManager.h"
#include "ui/deploy/DeployDB.h"
#include "ui/mainhall/BuildingData.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgMapCom.h"
#include "ui/slg/SlgTeam.h"
#include "ui/talisman/TalismanDB.h"
#include "ui/task/TaskCom.h"

GAME_MODULE(SlgBaseCom)

namespace {

// Period of update(), which ignores the elapsed time it is passed, so the troop methods it calls
// have to work out the time for themselves.
constexpr double kTickSeconds = 0.25;
constexpr int kFavoriteLimitParam = 130;
constexpr int kLineupPositions = 5;
constexpr int kTalismanSlots = 3;

// Turns a bonus in ten-thousandths into a multiplier: 2500 gives 1.25, 0 gives 1 and -10000 gives
// 0.
constexpr double gainFactor(int64_t bonus) {
    return (10000 + double(bonus)) / 10000.0;
}

/// The highest level among the monsters that the killed level gates: a killed level above it opens no more of them.
int highestGatedMonsterLevel() {
    // Starting at 0 keeps the result from going negative, which std::clamp needs for its upper
    // bound when the kill level is stored. With no gated type in the table the result is 0.
    int highest = 0;
    for (const auto& [type, bySubtype] : *SlgMonsterMaxLv) {
        if (!gatedByKilledLevel(SLG_MON_TYPE(type))) continue;
        for (const auto& [subtype, level] : bySubtype) highest = std::max(highest, level);
    }
    return highest;
}

/// A troop seated in a team waits in its castle until the team marches, and comes back to that state from a hunt.
constexpr bool seatedInATeam(SLG_TEAM_STATE state) {
    return state == SLG_TEAM_STATE::Team_Atk;
}

/// Where the return tip takes a troop to be at home: in its castle, defending it, or seated in a team there.
constexpr bool standsAtHome(SLG_TEAM_STATE state) {
    return state == SLG_TEAM_STATE::Idle || state == SLG_TEAM_STATE::Def || seatedInATeam(state);
}

}  // namespace

// ---- World parameters

SlgParams SlgParams::fromWire(const s2c_slg_params& wire) {
    // Speeds pass through slgSpeedFactor, while loading, collection and production are plain gains
    // through gainFactor. Mixing up the two would change how a bonus acts on a duration or an
    // amount.
    SlgParams params;
    params.build_speed = slgSpeedFactor(wire.build_speed);
    params.tech_speed = slgSpeedFactor(wire.tech_speed);
    params.expedition_speed = slgSpeedFactor(wire.expedition_speed);
    params.loading = gainFactor(wire.loading);
    for (const SlgIdValue& entry : wire.collect_speed) {
        // Id 0 stands for silver, which is an asset and not a resource, so it is filed under its
        // own type and subtype. An entry {id 0, value 2000} becomes 1.2 under ASSETS and SILVER,
        // and any other id is filed under RESOURCE with the id as subtype. calcCollectSpeed looks
        // the factors up by the same two keys.
        const auto kind = entry.id == 0 ? E_ROLE_ATTR_TYPE::ASSETS : E_ROLE_ATTR_TYPE::RESOURCE;
        const int subKind = entry.id == 0 ? int(E_CURRENCY_ATTR::SILVER) : entry.id;
        params.collect_speed[int(kind)][subKind] = gainFactor(entry.value);
    }
    for (const SlgIdValue& entry : wire.res_per_hour) params.res_per_hour[entry.id] = gainFactor(entry.value);
    // A capacity is an amount and is copied as sent, unlike the production entries above, which
    // become factors.
    for (const SlgIdValue& entry : wire.res_max) params.res_max[entry.id] = entry.value;
    params.build_queue = wire.build_queue;
    params.tech_queue = wire.tech_queue;
    params.build_free = wire.build_free;
    params.tech_free = wire.tech_free;
    params.soldier_lv = wire.soldier_lv;
    params.soldier_max = wire.soldier_max;
    params.equip_limit = wire.equip_limit;
    params.exp_min = wire.exp_min;
    params.att_renew = wire.att_renew;
    return params;
}

// A resource without an entry gets the neutral factor 1, so a caller can multiply by the result
// without checking.
double SlgParams::productionOf(int resource) const {
    const auto factor = res_per_hour.find(resource);
    return factor == res_per_hour.end() ? 1 : factor->second;
}

// A resource without an entry yields 0, which the caller cannot tell apart from a capacity sent as
// 0.
int64_t SlgParams::capacityOf(int resource) const {
    const auto cap = res_max.find(resource);
    return cap == res_max.end() ? 0 : cap->second;
}

SlgBaseCom::SlgBaseCom() {
    registerHandlers();
    registerEventListener(GlobalEvent::ON_SYSTEM_OPEN, [this](const Event& event) {
        const int systemId = event.data.value().asInt();
        const std::optional<int> team = SYS_TO_TEAM_DEPLOY_CNT(systemId);
        // System openings that belong to no team slot end here and touch neither the slots nor the
        // red dots.
        if (!team) return;
        p_team_open_lst.insert(*team);
        Game.notify(GlobalEvent::SLG_OPEN_NEW_TEAM);
        updateDeployRedStatus();
        if (systemId == E_SYSTEM_ID::SLG_TEAM_DEPLOY_DEF) {
            p_team_open_def = true;
            // Sent again because the first notification went out before the defence flag was set.
            // A listener that reads the flag sees the new value only on this one.
            Game.notify(GlobalEvent::SLG_OPEN_NEW_TEAM);
        }
    });
    registerEventListener(GlobalEvent::ON_ENTER_HOME_VIEW, [this] { reqBeAckInfo(); });
    registerEventListener(GlobalEvent::ON_LEAGUE_CHANGE, [this] { reqCaveMyInfo(); });
    registerEventListener(GlobalEvent::ON_GUILDE_EXECUTE_COMMAND, [this](const Event& event) {
        const GuideCommand* command = event.data.find<GuideCommand>();
        if (!command) return;
        if (command->cmdKey == GuideCommandKey::slg_private_monster ||
            command->cmdKey == GuideCommandKey::slg_private_mine) {
            checkInitSlgPrivateData(command->guideId);
        }
    });
    scheduleUpdate(kTickSeconds);
}

void SlgBaseCom::registerHandlers() {
    constexpr bool kKeep = true;
    constexpr bool kViews = true;
    registerNetHandler(cmd::WorldParams, &SlgBaseCom::onParams, kKeep, kViews);
    registerNetHandler(cmd::SlgMyMapInfo, &SlgBaseCom::onMyMapInfo, kKeep, kViews);
    // A null handler means that this class stores nothing from the command.
    registerNetHandler(cmd::SlgWar, nullptr, kKeep, kViews);
    registerNetHandler(cmd::SlgWarSpeedUp, nullptr, kKeep, kViews);
    registerNetHandler(cmd::SlgWarBackNow, nullptr, kKeep, kViews);
    registerNetHandler(cmd::SlgHelpLeague, nullptr, kKeep, kViews);
    registerNetHandler(cmd::SlgKickHelpLeague, nullptr, kKeep, kViews);
    registerNetHandler(
        cmd::SlgMonKillInfo,
        [this](const s2c_slg_kill_info& kills) {
            if (kills.code != 0) return;
            p_kill_mon_ids = {kills.kill_ids.begin(), kills.kill_ids.end()};
            // The level is held between 0 and the highest gated monster level. If the highest
            // gated level is 30, a sent 45 is stored as 30 and a sent -1 as 0.
            p_kill_mon_lv = std::clamp(kills.lv, 0, highestGatedMonsterLevel());
        },
        kKeep, kViews);
    registerNetHandler(cmd::SlgMoveCastle, nullptr, kKeep, kViews);
    registerNetHandler(
        cmd::SlgTeamUpdate, [this](const s2c_slg_team_update& update) { onTeamUpdate(update, false); }, kKeep, kViews);
    registerNetHandler(cmd::SlgCastlePos, &SlgBaseCom::onCastlePos, kKeep, kViews);
    registerNetHandler(cmd::SlgHelpUpdate, &SlgBaseCom::onHelpUpdate, kKeep, kViews);
    registerNetHandler(cmd::SlgBeAck, &SlgBaseCom::onBeAck, kKeep, kViews);
    registerNetHandler(cmd::SlgFavoritesChange, &SlgBaseCom::onFavoritesChange, kKeep, kViews);
    registerNetHandler(cmd::SlgWorldPosState, &SlgBaseCom::onCastleState, kKeep, kViews);
    registerNetHandler(
        cmd::SlgArea,
        [this](const s2c_slg_area& area) {
            if (area.code != 0) return;
            p_area_now = area.area_now;
            p_area_max = area.area_max;
            // Passed on after the area counts are stored, so task code that reads them back from
            // here gets the new numbers.
            Game.taskCom->onProtocol(cmd::SlgArea, area);
        },
        kKeep, kViews);
    registerNetHandler(
        cmd::SlgNewbieTeamUpdate, [this](const s2c_slg_team_update& update) { onTeamUpdate(update, true); }, kKeep,
        kViews);
    // The contest, the invasion, the treasure hunt and the compass.
    registerNetHandler(
        cmd::SlgTreasureBoxNew, [this] { reqTreasureBoxInfo(); }, kKeep, kViews);
    registerNetHandler(
        cmd::SlgTreasureBox,
        [this](const s2c_slg_treasure_box& box) {
            if (box.code != 0) return;
            // Whether the box can be claimed is derived from the awards: an empty list means there
            // is nothing to gain.
            p_treasure_box = {.canGain = !box.awards.empty(), .awards = box.awards};
        },
        kKeep, kViews);
    registerNetHandler(cmd::SlgTreasureMap, &SlgBaseCom::onTreasureMap, kKeep, kViews);
    registerNetHandler(
        cmd::SlgTreasureEvent,
        [this](const s2c_slg_treasure_event& event) {
            if (event.code != 0) return;
            // The event is stored whatever its operation, but only operation 4 goes on to trigger
            // it. Storing comes first so that the trigger can already find the event here.
            p_treasuremap_event = {.event_id = event.event_id, .question_id = event.question_id};
            constexpr int kTriggered = 4;
            if (event.op == kTriggered) onTreasureEventTrigger(event.event_id, event.question_id, true);
        },
        kKeep, kViews);
    registerNetHandler(cmd::SlgWorldSpecNum, &SlgBaseCom::onSpecNum, kKeep, kViews);
    registerNetHandler(
        cmd::SlgLuoPanInfo,
        [this](const s2c_slg_luopan& counts) {
            if (counts.code == 0) p_luoPanInfo = counts;
        },
        kKeep, kViews);
    registerNetHandler(
        cmd::SlgActivity,
        [this](const s2c_slg_activity& activity) {
            if (activity.code != 0) return;
            p_slgActiInfo = activity;
            Game.notify(GlobalEvent::SLG_ACT_STATE_CHANGE);
        },
        kKeep, kViews);
    registerNetHandler(cmd::SlgCaveState, &SlgBaseCom::onCaveState, kKeep, kViews);
    registerNetHandler(cmd::SlgCaveDetail, nullptr, kKeep, kViews);
    registerNetHandler(cmd::SlgCaveSupplyInfo, &SlgBaseCom::onCaveSupply, kKeep, kViews);
    registerNetHandler(cmd::SlgCaveMyInfo, &SlgBaseCom::onCaveMyInfo, kKeep, kViews);
    registerNetHandler(
        cmd::SlgCaveCollect,
        [this](const s2c_slg_cave_levy& levy) {
            if (levy.code != 0) return;
            // Replaces the record of the one land that was levied and leaves the other lands as
            // they are.
            p_caveMyInfo.myCaveInfo[levy.fairy_land_player.id] = levy.fairy_land_player;
        },
        kKeep, kViews);
    registerNetHandler(cmd::SlgCaveConquerors, [this](const s2c_slg_cave_lands& lands) {
        if (lands.code != 0) return;
        p_caveShowList = lands.fairy_land_info;
        Game.dispatchCustomEvent(GlobalEvent::SLG_CAVE_SHOW_CHANGE, lands);
    });
    registerNetHandler(cmd::SlgCaveLog, [this](const s2c_slg_cave_log& log) { showCaveLogNotify(log); });
    registerNetHandler(cmd::SlgInvade, &SlgBaseCom::onInvade, kKeep, kViews);
    registerNetHandler(cmd::SlgInvadeRank, nullptr, kKeep, kViews);
    registerNetHandler(
        cmd::SlgInvadeLog,
        [this](const s2c_slg_invade_log& log) {
            if (log.code != 0) return;
            // Log entries are added behind those already held, in the order of arrival. The list
            // starts empty again after clear().
            p_monInvadeLog.insert(p_monInvadeLog.end(), log.log_info.begin(), log.log_info.end());
        },
        kKeep, kViews);
}

// The slots must be rebuilt first, because the red dots are worked out from the teams in
// p_team_open_lst.
void SlgBaseCom::onDataReady() {
    recalcTeamSlots();
    updateDeployRedStatus();
}

// Rebuilds the open slots from scratch, so a slot that is no longer open drops out.
// ON_SYSTEM_OPEN, by contrast, only adds to the set.
void SlgBaseCom::recalcTeamSlots() {
    p_team_open_lst.clear();
    p_team_open_def = false;
    for (const int systemId :
         {E_SYSTEM_ID::SLG_TEAM_DEPLOY_CNT_1, E_SYSTEM_ID::SLG_TEAM_DEPLOY_CNT_2, E_SYSTEM_ID::SLG_TEAM_DEPLOY_CNT_3,
          E_SYSTEM_ID::SLG_TEAM_DEPLOY_CNT_4, E_SYSTEM_ID::SLG_TEAM_DEPLOY_DEF}) {
        if (!Game.gameSystemCom->checkSystemOpenBySysId(systemId)) continue;
        // The result is dereferenced unchecked, so a system id added to the list above must be one
        // that SYS_TO_TEAM_DEPLOY_CNT maps to a team.
        p_team_open_lst.insert(*SYS_TO_TEAM_DEPLOY_CNT(systemId));
        if (systemId == E_SYSTEM_ID::SLG_TEAM_DEPLOY_DEF) p_team_open_def = true;
    }
}

void SlgBaseCom::clear() {
    p_bReqInitMyCastle = false;
    p_self_pos = 0;
    // NotInit also keeps onCastlePos from taking the next account's first position for a move of
    // the castle, since it reports a move only in the Nomarl state.
    p_seff_castle_state = SLG_MY_CASTLE_STATE::NotInit;
    p_team_info.clear();
    p_max_idle_team_power = 0;
    p_helper_team_info = {};
    p_helper_info.clear();
    p_kill_mon_ids.clear();
    p_kill_mon_lv = 0;
    // Team 1 counts as open until recalcTeamSlots() replaces the set.
    p_team_open_lst = {1};
    p_team_open_def = false;
    p_favoritesList.clear();
    p_params = {};
    p_team_deploy_red.clear();
    p_area_now = p_area_max = 0;
    p_lastSearchData.reset();
    p_beAckInfo.clear();
    p_beAttackCount = 0;
    p_beAttackTeamId.clear();
    p_caveOpenList.clear();
    p_caveState = SLG_CAVE_OPEN_STATE::NotOpen;
    p_caveTurn = 1;
    p_caveMyInfo = {};
    p_caveSupplyInfo.clear();
    p_caveShowList.clear();
    p_slgActiInfo = {};
    p_monInvadeInfo = {};
    p_monInvadeMemberMap.clear();
    p_monInvadeLog.clear();
    p_treasuremap_data = {.type = TREASURE_MAP_ITEM_TYPE(0)};
    p_treasuremap_event = {};
    p_bShowTreasure_guide = false;
    p_lastUseTreasureGuideTime = 0;
    p_treasureBoxTime = 0;
    p_treasure_box = {};
    p_luoPanInfo.reset();
    p_selectMonId = 0;
    p_specialInfo = {};
    // Cleared with the rest: the store is cleared only at logout, and the next account must not be pointed at the
    // tile that the last one tracked.
    p_luoPanPos.reset();
}

void SlgBaseCom::update(double /*dt*/) {
    for (auto& [id, team] : p_team_info) {
        if (!team.known) continue;
        team.calcurTime();
        team.calCurCollectRes();
    }
    tickBeAck();
}

// The new parameters are stored before any event goes out, so listeners that read them from here
// agree with the event. The equipment and soldier events are sent only when their value differs,
// the general one after every accepted message, with both the old and the new set.
void SlgBaseCom::onParams(const s2c_slg_params& wire) {
    if (wire.code != 0) return;
    SlgParamsChange change{.old = p_params, .now = SlgParams::fromWire(wire)};
    p_params = change.now;
    if (change.now.equip_limit != change.old.equip_limit) Game.dispatchCustomEvent(GlobalEvent::ON_EQUIP_MAX_LV_CHANGE);
    if (change.now.soldier_max != change.old.soldier_max) {
        Game.dispatchCustomEvent(GlobalEvent::ON_SOLDIER_MAX_CHANGE, Value(change.now.soldier_max));
    }
    Game.dispatchCustomEvent(GlobalEvent::ON_SLG_PARAMS_CHANGE, change);
}

// Looks for a factor by type and then by subtype, and returns the base speed unchanged if either
// is missing. A base of 200 with a factor of 1.2 gives 240.
double SlgBaseCom::calcCollectSpeed(const AttrTriple& baseSpeed) const {
    const auto kind = p_params.collect_speed.find(int(baseSpeed.type));
    if (kind == p_params.collect_speed.end()) return double(baseSpeed.num);
    const auto factor = kind->second.find(baseSpeed.subtype);
    return factor == kind->second.end() ? double(baseSpeed.num) : double(baseSpeed.num) * factor->second;
}

int SlgBaseCom::calcWorldLineWalkTime(int fromKey, int toKey) const {
    return calcMarchSeconds(fromKey, toKey, p_params.expedition_speed);
}

// Returns whether the protection still holds at the level of the first DONGFU building, paired
// with the level from HomeRules::newcomerCaveLevel() that a caller can show.
std::pair<bool, int> SlgBaseCom::checkIsNewPlayerState() const {
    const int protectedBelow = HomeRules::newcomerCaveLevel();
    const CCBuildingCom& buildings = *Game.ccBuildingCom;
    const int caveLevel = buildings.getBuildingData(buildings.getFirstBuildingId(E_BUILDING_TYPE::DONGFU)).lv;
    return {HomeRules::inNewcomerProtection(caveLevel), protectedBelow};
}

// ---- Troops

const SlgTeam& SlgBaseCom::getTeamInfo(int team) const {
    // Returned for a team that is not in the map, so the reference is valid even before the server
    // has sent the troops. A caller tells it from a real troop by its fields.
    static const SlgTeam kUnknown;
    const auto found = p_team_info.find(team);
    return found == p_team_info.end() ? kUnknown : found->second;
}

std::string SlgBaseCom::getTeamName(int team) const {
    const auto found = p_team_info.find(team);
    return found == p_team_info.end() ? std::string() : found->second.name;
}

// The map is ordered by id, so with several troops in that state the lowest id is returned. The
// pointer leads into p_team_info and must not be kept past clear().
const SlgTeam* SlgBaseCom::getTeamInfoByState(SLG_TEAM_STATE state) const {
    for (const auto& [id, team] : p_team_info) {
        if (team.known && team.state == state) return &team;
    }
    return nullptr;
}

std::optional<SlgTeam> SlgBaseCom::getDefTeamInfo() const {
    const auto found = p_team_info.find(getDefTeamId());
    if (found == p_team_info.end()) return {};
    return found->second;
}

// An empty list counts as open, as std::ranges::all_of is true when there is nothing to check.
bool SlgBaseCom::checkSystemsOpen(const std::vector<int>& systems) const {
    return std::ranges::all_of(systems,
                               [](int system) { return Game.gameSystemCom->checkSystemOpenBySysId(system, true); });
}

const SlgTeamAtt* SlgBaseCom::getMyDefTeamAttInfo() const {
    const auto found = p_team_info.find(getDefTeamId());
    // The troop has to be manned before front() is taken, since front() on an empty queue is
    // undefined. The null result also serves onTeamUpdate as the sign of an empty defence.
    if (found == p_team_info.end() || !isManned(found->second)) return nullptr;
    return &found->second.att_queue.front();
}

std::optional<int> SlgBaseCom::checkPosIsMyAck(int key) const {
    for (const auto& [id, team] : p_team_info) {
        if (team.getTeamAckPos() == key) return id;
    }
    return {};
}

std::optional<int> SlgBaseCom::checkPosIsMyCollect(int key) const {
    for (const auto& [id, team] : p_team_info) {
        if (team.getTeamCollectPos() == key) return id;
    }
    return {};
}

bool SlgBaseCom::checkAttendentInTeam(int attendantTid) const {
    return std::ranges::any_of(p_team_info,
                               [&](const auto& entry) { return entry.second.checkAttendentInTeam(attendantTid); });
}

bool SlgBaseCom::checkHasTeamOutSide() const {
    using enum SLG_TEAM_STATE;
    return std::ranges::any_of(p_team_info, [](const auto& entry) {
        const SLG_TEAM_STATE state = entry.second.state;
        return entry.second.known && (state == Atk || state == Gatter || state == Team_Fight);
    });
}

bool SlgBaseCom::isMKTeamState(SLG_TEAM_STATE state) {
    using enum SLG_TEAM_STATE;
    return state == Team_Atk || state == Team_Fight || state == Team_Back;
}

// The first position alone decides: a lineup with 0 there counts as not deployed even if later
// positions are filled. A troop that the server has not reported is not deployed either, whatever
// the stored lineup says.
bool SlgBaseCom::checkTeamIsDeployed(int team) const {
    const auto found = p_team_info.find(team);
    if (found == p_team_info.end() || !found->second.known) return false;
    const DeployRecord lineup = Game.deployDB->getDeploySLGList(team);
    return !lineup.pos.empty() && lineup.pos.front() != 0;
}

// A troop that is not in the map is ignored and not created, so this cannot bring in a half-filled
// entry.
void SlgBaseCom::setTeamSoldierNum(int troopId, int64_t soldiers) {
    const auto found = p_team_info.find(troopId);
    if (found != p_team_info.end()) found->second.soldier_num = soldiers;
}

// Starts over from 0, so the value falls when the strongest troop leaves and is 0 when none is
// idle. It has to run after a change to the troops' states or powers.
void SlgBaseCom::recalcMaxIdlePower() {
    p_max_idle_team_power = 0;
    for (const auto& [id, team] : p_team_info) {
        if (team.known && team.state == SLG_TEAM_STATE::Idle) {
            p_max_idle_team_power = std::max(p_max_idle_team_power, team.power);
        }
    }
}

void SlgBaseCom::nameHelpers() {
    for (SlgHelper& helper : p_helper_info) {
        SlgTeamInfo& troop = helper.queue;
        // A name that was sent is kept. Otherwise the troop is named after its first attendant,
        // and stays unnamed if it has none or the attendant has no configuration row.
        if (!troop.name.empty() || troop.att_queue.empty()) continue;
        const BaseAttendantRow* attendant = BaseAttendantConfig.find(troop.att_queue.front().att_id);
        if (attendant) troop.name = stringCfgCom.contentfmt("slg_team_att_name", attendant->name);
    }
}

void SlgBaseCom::onMyMapInfo(const s2c_slg_my_map_info& info) {
    if (info.code != 0) return;
    p_self_pos = info.pos;
    // The pointers lead into the message's own queue, so the map must not outlive this call.
    std::map<int, const SlgTeamInfo*> sent;
    for (const SlgTeamInfo& team : info.queue) sent[team.id] = &team;
    // Every team id up to the maximum gets an entry, whether or not it was sent. With troops 1 and
    // 3 sent and a maximum of 5, teams 2, 4 and 5 become blank troops that are still marked as
    // known, so old data of theirs does not linger.
    for (int id = 1; id <= getMaxTeamNum(); ++id) {
        const auto entry = sent.find(id);
        SlgTeam team(entry == sent.end() ? SlgTeamInfo{.id = id} : *entry->second);
        team.known = true;
        p_team_info[id] = std::move(team);
    }
    p_helper_team_info = info.help_info;
    p_helper_info = info.helpers;
    nameHelpers();
    recalcMaxIdlePower();
}

void SlgBaseCom::onTeamUpdate(const s2c_slg_team_update& update, bool newbie) {
    if (update.code != 0) return;
    // An empty newcomer update ends the newcomer stage: once the marks are off, ordinary updates
    // reach these troops again.
    if (newbie && update.queue.empty()) {
        for (auto& [id, team] : p_team_info) team.bIsNewPlayer = false;
    }
    for (const SlgTeamInfo& entry : update.queue) {
        const auto old = p_team_info.find(entry.id);
        const bool hadOld = old != p_team_info.end() && old->second.known;
        // While a troop carries the newcomer mark, ordinary updates leave it alone and only
        // newcomer updates may change it.
        if (!newbie && hadOld && old->second.bIsNewPlayer) continue;
        DeployRecord lineup = Game.deployDB->getDeploySLGList(entry.id);
        // The lineup is blanked before it is filled, so attendants who left the troop do not stay
        // in it. Two attendants sent give two ids and three zeros, and a queue longer than five is
        // cut off.
        lineup.pos.assign(kLineupPositions, 0);
        for (size_t i = 0; i < entry.att_queue.size() && i < lineup.pos.size(); ++i) {
            lineup.pos[i] = entry.att_queue[i].att_id;
        }
        lineup.talisman_list.assign(kTalismanSlots, 0);
        for (const SlgTeamTalisman& talisman : entry.tal_info) {
            const BaseTalismanRow* row = BaseTalismanConfig.find(talisman.tid);
            // The slot comes from the talisman's configured position, 1 to 3, and not from its
            // place in the message. A talisman without a row, or with a position outside that
            // range, is left out of the lineup.
            if (row && row->pos >= 1 && row->pos <= kTalismanSlots) lineup.talisman_list[row->pos - 1] = talisman.id;
        }
        Game.deployDB->setDeploySLGList(entry.id, std::move(lineup));

        SlgTeam team(entry);
        team.known = true;
        team.bIsNewPlayer = newbie;
        // Has to be read before the assignment below, which overwrites the very entry that the
        // iterator points to.
        const SLG_TEAM_STATE oldState = hadOld ? old->second.state : SLG_TEAM_STATE::Invalid;
        p_team_info[entry.id] = team;
        // The tip is for a troop coming back from outside: Gatter to Idle shows it, while Def to
        // Idle does not, as the troop was at home already. A troop seen for the first time shows
        // none, having no earlier state.
        if (hadOld && !standsAtHome(oldState) && (team.state == SLG_TEAM_STATE::Idle || seatedInATeam(team.state))) {
            Game.tipMsg(stringCfgCom.contentfmt("slg_team_back", team.name));
            announceMoment("troop is home", std::to_string(entry.id));
        }
        if (entry.id == getDefTeamId()) {
            // With nobody left in the defence troop, the player's helper is asked to return. This
            // relies on the new troop already being in the map.
            if (!getMyDefTeamAttInfo()) checkCanHelpLeagueBack();
            Game.notify(GlobalEvent::SLG_UPDATA_ALL_CASTLE);
        }
    }
    // Done once after the loop, when the troops and lineups of the whole message are in place.
    recalcMaxIdlePower();
    updateDeployRedStatus();
}

void SlgBaseCom::onCastlePos(const s2c_slg_castle_pos& castle) {
    if (castle.code != 0) return;
    // Reports a move only for a standing castle whose position really changed, and not for the
    // answer to the initial request. The test must come before p_self_pos is overwritten, or the
    // two positions would always be equal.
    if (p_seff_castle_state == SLG_MY_CASTLE_STATE::Nomarl && castle.pos != p_self_pos && !p_bReqInitMyCastle) {
        const SlgGrid grid = convertKeyToGrid(castle.pos);
        Game.tipMsg(stringCfgCom.contentfmt("slg_movecastle_tips4", grid.x, grid.y));
        Game.slgMapCom->jumpToSlgMapPosByKey(castle.pos, {}, true, true);
    }
    p_self_pos = castle.pos;
    // The first position after the initial request uses up the flag and refreshes nothing. Later
    // ones redraw the castles, provided the player is in a league and the position is valid.
    if (p_bReqInitMyCastle) {
        p_bReqInitMyCastle = false;
    } else if (Game.playerDB->getLeagueID() != 0 && castle.pos > 0) {
        Game.notify(GlobalEvent::SLG_UPDATA_ALL_CASTLE);
    }
}

void SlgBaseCom::onCastleState(const s2c_slg_castle_state& castle) {
    if (castle.code != 0) return;
    const SLG_MY_CASTLE_STATE old = p_seff_castle_state;
    p_seff_castle_state = castle.state;
    dropBeAckEntry(0, castle.state == SLG_MY_CASTLE_STATE::Ruins);
    if (castle.op == 0 && castle.state == SLG_MY_CASTLE_STATE::Ruins) offerRebuild();
    // Only the change from ruins to standing moves the view. It goes to the stored position, so it
    // depends on the latest castle position having been received.
    if (old == SLG_MY_CASTLE_STATE::Ruins && castle.state == SLG_MY_CASTLE_STATE::Nomarl) {
        Game.slgMapCom->jumpToSlgMapPosByKey(p_self_pos, {}, false, true);
    }
}

void SlgBaseCom::offerRebuild() {
    // The offer waits in the command queue until the home or the world map is open, so that the
    // dialog does not come up over another place.
    Game.logicCom->addCmd(
        {this, [] { return Game.uiManager->isOpen(Place::Home) || Game.uiManager->isOpen(Place::WorldMap); }},
        {this, [this] {
             // Checked again because the castle may have been rebuilt while the offer was waiting.
             if (p_seff_castle_state != SLG_MY_CASTLE_STATE::Ruins) return;
             const Task rebuild{this, [this] { reqWorldPosState(1); }};
             // However the dialog closes, by its 确定 or otherwise, the castle is rebuilt.
             Game.tinyCom->showModalDialog({.content = stringCfgCom.content("slg_castle_rebuid"),
                                            .callback2 = {this, [](bool) {}},
                                            .destroycallBack = rebuild});
         }});
}

void SlgBaseCom::onHelpUpdate(const s2c_slg_help_update& update) {
    if (update.code != 0) return;
    p_helper_team_info = update.help_info;
    p_helper_info = update.helpers;
    // The helpers are named before the notification, so views that redraw on it find the names
    // filled in.
    nameHelpers();
    Game.notify(cmd::SlgHelpUpdate);
    dropBeAckEntry(SlgHelpTeamId, p_helper_team_info.pos == 0);
}

void SlgBaseCom::onFavoritesChange(const s2c_slg_favorites_change& change) {
    if (change.code != 0) return;
    // Removals are applied before additions, so a position that appears in both lists ends up as a
    // favorite with the new record. Records are matched by position: a known one is replaced in
    // its place, and a new one goes to the end.
    for (const int pos : change.del) {
        const auto found = std::ranges::find(p_favoritesList, pos, &FavoriteRecord::pos);
        if (found != p_favoritesList.end()) p_favoritesList.erase(found);
    }
    for (const FavoriteRecord& favorite : change.list) {
        const auto found = std::ranges::find(p_favoritesList, favorite.pos, &FavoriteRecord::pos);
        if (found != p_favoritesList.end()) {
            *found = favorite;
        } else {
            p_favoritesList.push_back(favorite);
        }
    }
    Game.notify(GlobalEvent::SLG_FAVORITE_UPDATE);
}

int SlgBaseCom::getAddFavoriteMax() const {
    return systemParam<int>(kFavoriteLimitParam);
}

void SlgBaseCom::checkCanHelpLeagueBack() {
    // Both a position and a player id are needed; with either at 0 no request is sent.
    if (p_helper_team_info.pos != 0 && p_helper_team_info.player_id != 0) {
        reqHelpLeagueBack(p_helper_team_info.player_id);
    }
}

// ---- Kills

bool SlgBaseCom::checkCanAckMon(int monsterId) const {
    // An id without a configuration row cannot be attacked. The two methods below treat it the
    // same way.
    const WorldMonsterRow* monster = WorldMonsterConfig.find(monsterId);
    if (!monster) return false;
    return killedLevelAdmits(*monster, p_kill_mon_lv);
}

bool SlgBaseCom::checkCanMarchOnMon(int monsterId) const {
    const WorldMonsterRow* monster = WorldMonsterConfig.find(monsterId);
    return monster && mayMarchOnMonster(*monster, p_kill_mon_lv);
}

bool SlgBaseCom::checkMonCanFirstKill(int monsterId) const {
    const WorldMonsterRow* monster = WorldMonsterConfig.find(monsterId);
    if (!monster) return false;
    using enum SLG_MON_TYPE;
    // These three types are excluded from first kills, even if they can be attacked and are
    // missing from the kill list.
    if (monster->type == TreasureMon || monster->type == Locate || monster->type == TeamMon) return false;
    if (!checkCanAckMon(monsterId)) return false;
    return !p_kill_mon_ids.contains(monsterId);
}

// ---- Red dots

void SlgBaseCom::updateDeployRedStatus() {
    int freeAttendants = int(Game.attendantDB->getAttendantsList().size());
    // One element more than there are slots, so that positions 1 to 3 index it directly; element 0
    // stays unused.
    std::array<int, kTalismanSlots + 1> freeTalismans{};
    for (const TalismanData& talisman : Game.talismanDB->getTailsmanList()) {
        const BaseTalismanRow* row = BaseTalismanConfig.find(talisman.tid);
        if (row && row->pos >= 1 && row->pos <= kTalismanSlots) ++freeTalismans[row->pos];
    }
    int openPositions = 0;
    while (openPositions < kLineupPositions && DeployDB::checkThisPosOpen(openPositions + 1)) ++openPositions;
    int openSlots = 0;
    while (openSlots < kTalismanSlots && DeployDB::checkThisTalismanPosOpen(openSlots + 1)) ++openSlots;

    std::map<int, DeployRecord> lineups;
    for (const int team : p_team_open_lst) {
        if (team < 1 || team > getMaxTeamNum()) continue;
        const DeployRecord& lineup = lineups[team] = Game.deployDB->getDeploySLGList(team);
        // Only open positions are counted, and the length check guards against a stored lineup
        // that is shorter. With 6 attendants, one team of 3 and another of 2, one attendant stays
        // free.
        for (int i = 0; i < openPositions && i < int(lineup.pos.size()); ++i) {
            if (lineup.pos[i] != 0) --freeAttendants;
        }
        for (int i = 0; i < openSlots && i < int(lineup.talisman_list.size()); ++i) {
            if (lineup.talisman_list[i] == 0) continue;
            const TalismanData* talisman = Game.talismanDB->getTailsmanDataById(lineup.talisman_list[i]);
            // A talisman that is in a lineup but no longer owned was not counted above, so it must
            // not be subtracted here.
            const BaseTalismanRow* row = talisman ? BaseTalismanConfig.find(talisman->tid) : nullptr;
            if (row && row->pos >= 1 && row->pos <= kTalismanSlots) --freeTalismans[row->pos];
        }
    }

    std::set<int> red;
    for (const auto& [team, lineup] : lineups) {
        const auto troop = p_team_info.find(team);
        // A troop that cannot be changed now gets no dot, yet its attendants and talismans were
        // already taken off as used.
        if (troop == p_team_info.end() || !troop->second.known || !SLG_TEAM_MODIFY_ST(troop->second.state)) continue;
        bool hasSomeone = false;
        bool isRed = false;
        for (int i = 0; i < openPositions && !isRed; ++i) {
            const int attendant = i < int(lineup.pos.size()) ? lineup.pos[i] : 0;
            // A position missing from a short lineup counts as empty too. With one attendant free
            // and three positions open, a team of 2 turns red here.
            if (attendant == 0 && freeAttendants > 0) isRed = true;
            if (attendant != 0) hasSomeone = true;
        }
        // An empty talisman slot matters only if the team has an attendant or could get one. The
        // free talisman must fit that very slot: a spare for slot 2 does not mark an empty slot 1.
        if (!isRed && (freeAttendants > 0 || hasSomeone)) {
            for (int slot = 1; slot <= openSlots && !isRed; ++slot) {
                const int64_t talisman = slot <= int(lineup.talisman_list.size()) ? lineup.talisman_list[slot - 1] : 0;
                if (talisman == 0 && freeTalismans[slot] > 0) isRed = true;
            }
        }
        if (isRed) red.insert(team);
    }
    // An unchanged set sends nothing, so this can be called after any update without redrawing the
    // dots. The new set is stored before both notifications, so listeners read the current one.
    if (red == p_team_deploy_red) return;
    p_team_deploy_red = std::move(red);
    Game.notify(GlobalEvent::SLG_TEAM_DEPLOY_RED_DOT);
    Game.dispatchCustomEvent(GlobalEvent::SLG_TEAM_DEPLOY_RED_DOT);
}
