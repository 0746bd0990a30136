/*
 * Keeps the client's copy of the player's home state, that is buildings, technologies, resources,
 * queues, prosperity and protection time, and answers questions about it for the views. One full
 * request replaces that copy and server pushes then patch it, while names, costs and limits are
 * joined in from the config tables by level id. A periodic update derives what changes with time,
 * such as production, regained prosperity and the end of protection, and dispatches events when it
 * does. Player actions go out as requests whose handlers compare levels before and after to choose
 * which notices to raise. Derived totals are rebuilt from the stored records, so they must be
 * refreshed after those records change.
 */
#include "ui/mainhall/CCBuildingCom.h"

#include <cmath>

#include "Game.h"
#include "config/GameSystemConfig.h"
#include "config/HomeRules.h"
#include "config/HomeViewConfig.h"
#include "config/RecoverConfig.h"
#include "config/SlgBuildLvConfig.h"
#include "config/SlgSoldierConfig.h"
#include "config/SlgTechLvConfig.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "config/WorldMapConfig.h"
#include "data/GameCom.h"
#include "data/GameSystemCom.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "lib/TimeEx.h"
#include "protocol/limits.h"
#include "protocol/slg.h"
#include "types/GlobalEvent.h"
#include "types/ReplayMark.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/UIManager.h"
#include "ui/mainhall/CCBuildingActive.h"
#include "ui/mainhall/CCBuildingEat.h"
#include "ui/mainhall/CCBuildingFishOpt.h"
#include "ui/mainhall/CCBuildingLevelUpView.h"
#include "ui/mainhall/CCBuildingMakeSoldier.h"
#include "ui/mainhall/CCBuildingPingZhang.h"
#include "ui/mainhall/CCBuildingSpeedUp.h"
#include "ui/mainhall/CCBuildingTechLevelUp.h"
#include "ui/mainhall/CCBuildingTechTree.h"
#include "ui/mainhall/CCBuildingTips.h"
#include "ui/mainhall/CCBuildingUpTips.h"
#include "ui/mainhall/CCFuBing.h"
#include "ui/mainhall/CCJuLingTaiCom.h"
#include "ui/mainhall/HomeView.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/tool/ToolDB.h"
#include "util/sdk_util.h"

GAME_MODULE(CCBuildingCom)

namespace {

// From here down to kRuinPercent the numbers are keys into the system parameter table, not
// amounts. The values themselves are looked up where they are used.
constexpr int kDiamondsPerResource = 102;
constexpr int kSecondsPerDiamond = 103;
constexpr int kBuildingSpeedUps = 104;
constexpr int kTechSpeedUps = 105;
constexpr int kProtections = 106;
constexpr int kPlatformLevels = 109;
constexpr int kUnitWeights = 112;
constexpr int kFatigueItems = 113;
constexpr int kRuinPercent = 119;
constexpr double kGateDelay = 0.5;
constexpr double kDialogDelay = 0.1;
// The technology id whose upgrade notice gets a title of its own in openBuildingTechUpTips.
constexpr int kSoldierTech = 12;
constexpr double kNoticeCloseDelay = 0.5;
constexpr double kNoticeTitleY = -28;

using enum E_BUILDING_LIMIT_TYPE;

// Whole seconds, with any fraction cut off. Production divides differences of these by 3600 and
// prosperity by 60, so the stored server times must be in the same unit.
int64_t now() {
    return int64_t(TimeUtil.getCurTimeStamp());
}

const SlgParams& params() {
    return Game.slgCom->getParams();
}

std::string producerIcon(Code type) {
    switch (E_BUILDING_TYPE(int(type))) {
        case E_BUILDING_TYPE::SPRING: return "uires/icon/building/1.png";
        case E_BUILDING_TYPE::TREE: return "uires/icon/building/2.png";
        case E_BUILDING_TYPE::GRASS: return "uires/icon/building/3.png";
        case E_BUILDING_TYPE::ZIJING: return "uires/icon/building/4.png";
        default: return {};
    }
}

// A missing or empty group yields a default triple, so callers can read its fields without
// checking first.
AttrTriple firstLimit(const BuildingLimits& limits, E_BUILDING_LIMIT_TYPE type) {
    const auto group = limits.find(toInt(type));
    return group == limits.end() || group->second.empty() ? AttrTriple{} : group->second.front();
}

// Rounds up, so 61 by 60 gives 2. A unit of zero or less, as from an absent parameter, gives 0
// instead of a division by zero.
int64_t divideUp(int64_t amount, int64_t unit) {
    return unit <= 0 ? 0 : divideRoundingUp(amount, unit);
}

}  // namespace

CCBuildingCom::CCBuildingCom() {
    reset();
    // The server sends the loss and the total, and the current value is their difference. The two
    // times go back to 0 because they belonged to the previous loss. The recomputation then
    // credits the minutes that have passed since the last recovery, and passes false so that this
    // jump is not recorded as the moment the ruin ended.
    registerNetHandler(cmd::HomeProsperity, [this](const s2c_home_prosperity& push) {
        reduceProsperity_ = push.reduce_prosperity;
        totalProsperity_ = push.ttl_prosperity;
        lastRecoveryTime_ = push.last_recover_time;
        curProsperity_ = saturatingSub(push.ttl_prosperity, push.reduce_prosperity);
        noneRuninTimePoint_ = 0;
        nextProsperityRecoveryFullTime_ = 0;
        recomputeProsperity(false);
        Game.notify(cmd::HomeProsperity, push);
    });
    // Each amount goes through storeResource so that the gain over the old amount is noted. The
    // list of what can be robbed depends on the amounts held, so it is rebuilt once all of them
    // are stored and before listeners are told.
    registerNetHandler(cmd::HomeResources, [this](const s2c_home_resources& push) {
        for (const HomeResource& resource : push.resource) storeResource(resource);
        rebuildCanBeRobRes();
        Game.dispatchCustomEvent(GlobalEvent::ON_RESOURCES_UPDATE);
    });
    registerNetHandler(cmd::HomeBuildings, [this](const s2c_home_buildings& push) {
        upgradeQueue_ = parseQueue(push.upgrade_queue, false);
        for (const HomeBuilding& record : push.building) {
            const auto known = buildings_.find(record.id);
            // Has to be worked out before the next line overwrites the old level. A building seen
            // for the first time does not count as raised.
            const bool rose = known != buildings_.end() && record.lv > known->second.lv;
            buildings_[record.id] = makeBuilding(record);
            if (rose) announceMoment("building is raised", formatText("%d %d", record.id, record.lv));
            // The protected amounts come from the level limits of this building type, so the other
            // types leave the list as it is.
            if (getBuildingType(record.id) == toInt(E_BUILDING_TYPE::CANGKU)) rebuildCanBeRobRes();
        }
        // Both totals are sums over all stored buildings. They run after the loop and before the
        // events, so listeners find them in step with the new records.
        recomputeBaseOutput();
        recomputeTypeCaps();
        Game.dispatchCustomEvent(GlobalEvent::ON_BUILDING_UPDATE);
        Game.dispatchCustomEvent(GlobalEvent::ON_BUILDING_QUEUE_UPDATE);
    });
    registerNetHandler(cmd::HomeTechs, [this](const s2c_home_techs& push) {
        // Technologies are stored before the queue is parsed, because parseQueue copies each
        // queued technology's level from them. In the other order the queue would carry the old
        // levels.
        for (const HomeTech& record : push.tech_info) techInfos_[record.id] = makeTech(record);
        techQueue_ = parseQueue(push.tech_queue, true);
        Game.dispatchCustomEvent(GlobalEvent::ON_TECH_QUEUE_UPDATE);
    });
    registerNetHandler(cmd::HomeNewerPray, [this](const s2c_home_newer_pray& push) {
        // The push replaces the whole set: an id it leaves out reads as 0 afterwards. The
        // technology and building pushes differ in that they merge into what is stored.
        newerPray_.clear();
        for (const HomePrayValue& each : push.info) newerPray_[each.id] = each.value;
        Game.notify(cmd::HomeNewerPray, push);
    });
    registerNetHandler(cmd::HomeSoldiers, [this](const s2c_home_soldiers& push) {
        soldierNum_ = push.soldier_num;
        soldierLv_ = push.soldier_lv;
        Game.notify(cmd::HomeSoldiers, push);
    });
    registerNetHandler(cmd::HomeSafeTime, [this](const s2c_home_safe_time& push) {
        safeTime_ = push.safe_time;
        // Arms the one-time announcement that update() makes when the time runs out. If the pushed
        // time has already passed, the next update announces it.
        showDispatchSafeTimeEvent_ = true;
    });
    registerEventListener(GlobalEvent::ON_SLG_PARAMS_CHANGE,
                          [this](const Event& event) { onParamsChange(event.data.as<SlgParamsChange>()); });
    scheduleUpdate(1);
}

// Brings the state back to that of a player with nothing loaded. It runs from the constructor,
// from clear() and at the start of each successful full reply, so a new field that belongs to one
// player's home should get its starting value here.
void CCBuildingCom::reset() {
    buildings_.clear();
    upgradeQueue_.clear();
    techInfos_.clear();
    techQueue_.clear();
    resources_.clear();
    for (const int resource : {1, 2, 3, 4}) resources_[resource] = {resource, 0};
    outputs_.clear();
    totalOutputs_.clear();
    for (const auto type :
         {E_BUILDING_TYPE::SPRING, E_BUILDING_TYPE::TREE, E_BUILDING_TYPE::GRASS, E_BUILDING_TYPE::ZIJING}) {
        totalOutputs_[toInt(type)] = 0;
        lastSelectedBuildingIndex_[toInt(type)] = 1;
    }
    totalBaseOutput_.clear();
    anmResQueue_ = {};
    isResCollect_ = false;
    reduceProsperity_ = totalProsperity_ = lastRecoveryTime_ = curProsperity_ = 0;
    nextProsperityRecoveryFullTime_ = noneRuninTimePoint_ = safeTime_ = 0;
    showDispatchSafeTimeEvent_ = false;
    soldierNum_ = 0;
    soldierLv_ = 1;
    diamon2ResUnit_.clear();
    // Each pair holds a resource id and the amount of it that one diamond covers. Shorter entries
    // are skipped, and a resource without a pair later costs no diamonds.
    for (const auto& pair : systemParam<std::vector<std::vector<int64_t>>>(kDiamondsPerResource)) {
        if (pair.size() >= 2) diamon2ResUnit_[int(pair[0])] = pair[1];
    }
    canBeRobRes_.clear();
}

void CCBuildingCom::clear() {
    reset();
}

// ---- The full request

void CCBuildingCom::reqBuidingsInfo(Task done) {
    // A failed reply leaves the present state untouched, since the reset happens only on success.
    // The callback runs in both cases, so it must not take its call as proof that data has
    // arrived.
    request(cmd::HomeInfo, {0}, [this, done](const s2c_home_info& reply) {
        if (reply.code == 0) {
            reset();
            for (const HomeTech& record : reply.tech_info) techInfos_[record.id] = makeTech(record);
            for (const HomeBuilding& record : reply.building) {
                buildings_[record.id] = makeBuilding(record);
                // A level above 0 means the building has been activated before, so its function
                // opens at once, without the delay that a fresh activation gets in
                // reqBuildingUpgrade.
                if (record.lv > 0) Game.gameSystemCom->setServerOpen(buildings_[record.id].func_id, true);
            }
            // Written directly and not through storeResource, so a full load neither queues gains
            // for the animation nor dispatches a change for each resource.
            for (const HomeResource& resource : reply.resource) resources_[resource.id] = resource;
            upgradeQueue_ = parseQueue(reply.upgrade_queue, false);
            techQueue_ = parseQueue(reply.tech_queue, true);
            Game.ccJuLingTaiCom->setGridInfo(reply.conveger);
            reduceProsperity_ = reply.reduce_prosperity;
            safeTime_ = reply.safe_time;
            // The end of a protection that is already running is announced as well as that of a new one.
            showDispatchSafeTimeEvent_ = reply.safe_time > now();
            soldierNum_ = reply.soldier_num;
            totalProsperity_ = reply.ttl_prosperity;
            lastRecoveryTime_ = reply.last_recover_time;
            soldierLv_ = params().soldier_lv;
            // Needs the loss, the total and the last recovery time set above. As reset() left both
            // the current prosperity and the time of full recovery at 0, this call is sure to set
            // that time.
            recomputeProsperity(false);
            rebuildCanBeRobRes();
            recomputeBaseOutput();
            Game.dispatchCustomEvent(GlobalEvent::ON_BUILDING_UPDATE);
            recomputeTypeCaps();
        }
        done();
    });
}

// ---- Records

void CCBuildingCom::fillFromRow(BuildingData& data, int lvid) const {
    const SlgBuildLvRow& row = SlgBuildLvConfig.get(lvid);
    data.name = row.name;
    data.desc = row.desc;
    data.scale = row.scale;
    data.power_streng = row.power_streng;
    // A level without a row gets an empty icon instead of a path built from a row that does not
    // exist.
    data.icon = SlgBuildLvConfig.find(lvid) ? row.iconPath() : "";
    data.animation = row.anmation;
    data.up_condition = row.up_condition;
    data.up_need_builds = row.up_need_builds;
    data.up_need_resources = row.up_need_reource;
    data.limit_param = row.limits;
    data.needTime = buildingNeedTime(lvid);
}

// Joins a server record with its config row. Level 0, not yet activated, borrows the row of level
// 1, so the name, costs and limits are filled in while lv stays 0 and isUnlocked stays false.
BuildingData CCBuildingCom::makeBuilding(const HomeBuilding& record) const {
    BuildingData data{.id = record.id,
                      .type = getBuildingType(record.id),
                      .lv = record.lv,
                      .isUnlocked = record.lv > 0,
                      .res = record.resource_had,
                      .res_time = record.resource_time};
    const int lvid = getBuildingLvidByType(data.type, std::max(record.lv, 1));
    fillFromRow(data, lvid);
    data.open_fun = SlgBuildLvConfig.get(lvid).open_fun;
    // Producers use one icon for their type at every level, while the others reuse the icon of
    // their level row.
    data.icon2 = isCanOutputByBuildingType(data.type) ? producerIcon(data.type) : data.icon;
    if (const SlgBuildOpenRow* open = SlgBuildOpenConfig.find(record.id)) data.func_id = open->func_id;
    return data;
}

// Stands in for a building the server has not reported. It reads as level 1 although it is not
// activated, so the level alone does not tell whether a building is in use; isUnlocked does. Its
// collection time is the present, so no production has built up.
BuildingData CCBuildingCom::defaultBuilding(int buildingId) const {
    BuildingData data{
        .id = buildingId, .type = getBuildingType(buildingId), .lv = 1, .isUnlocked = false, .res_time = now()};
    fillFromRow(data, getBuildingLvidByType(data.type, 1));
    data.icon2 = isCanOutputByBuildingType(data.type) ? producerIcon(data.type) : data.icon;
    if (const SlgBuildOpenRow* open = SlgBuildOpenConfig.find(buildingId)) data.func_id = open->func_id;
    return data;
}

// Adds the level id, which getTechConfigByTechId leaves at its default. A technology that is not
// stored therefore comes back from getTechData without one.
TechData CCBuildingCom::makeTech(const HomeTech& record) const {
    TechData data = getTechConfigByTechId(record.id, record.lv);
    data.lvid = getTechLvid(record.id, record.lv);
    return data;
}

TechData CCBuildingCom::getTechConfigByTechId(Code tech, int level) const {
    const int lvid = getTechLvid(tech, level);
    const SlgTechLvRow& row = SlgTechLvConfig.get(lvid);
    return {.id = tech,
            .lv = level,
            .name = row.name,
            .type = row.type,
            .icon = SlgTechLvConfig.find(lvid) ? row.iconPath() : "",
            .desc = row.desc,
            .open_fun = row.open_fun,
            .up_condition = row.up_condition,
            .up_need_builds = row.up_need_builds,
            .up_need_resources = row.up_need_reource,
            .up_need_techs = row.up_need_tech,
            .dev_attr = row.dev_attr,
            .needTime = techNeedTime(lvid)};
}

// A technology the server has not listed reads as level 0 with the texts and costs of that level,
// so callers need no separate case for it.
TechData CCBuildingCom::getTechData(Code tech) const {
    const auto stored = techInfos_.find(tech);
    return stored != techInfos_.end() ? stored->second : getTechConfigByTechId(tech, 0);
}

std::vector<UpgradeQueueItem> CCBuildingCom::parseQueue(const std::vector<HomeQueueItem>& items, bool techs) const {
    std::vector<UpgradeQueueItem> queue;
    for (const HomeQueueItem& item : items) {
        // A completion time of 0 marks an entry that is still waiting. needUpgrad starts out true
        // for such entries and lets leftTime ask the server about each of them once. Building
        // entries carry level 0 here, because the level is filled in for technologies alone.
        queue.push_back({.id = item.id,
                         .completeTime = item.complete_time,
                         .totalTime = item.total_time,
                         .needUpgrad = item.complete_time == 0,
                         .lv = techs ? getTechData(item.id).lv : 0});
    }
    return queue;
}

int64_t CCBuildingCom::buildingNeedTime(int lvid) const {
    const SlgBuildLvRow* row = SlgBuildLvConfig.find(lvid);
    return row ? HomeRules::scaledSeconds(row->need_time, params().build_speed) : 0;
}

double CCBuildingCom::techNeedTime(int lvid) const {
    const SlgTechLvRow* row = SlgTechLvConfig.find(lvid);
    return row ? double(HomeRules::scaledSeconds(row->need_time, params().tech_speed)) : 0;
}

// Of the stored fields the upgrade times depend on these speeds, so they alone are recomputed, and
// only when their own speed has changed. Production factors and capacities are read from the
// parameters at each use and need no refresh here.
void CCBuildingCom::onParamsChange(const SlgParamsChange& change) {
    if (change.now.tech_speed != change.old.tech_speed) {
        for (auto& [id, tech] : techInfos_) tech.needTime = techNeedTime(getTechLvid(id, tech.lv));
    }
    if (change.now.build_speed != change.old.build_speed) {
        for (auto& [id, building] : buildings_) building.needTime = buildingNeedTime(getBuildingLvid(id));
    }
}

// Without a level the building's own is used. Anything below 1 is raised to 1, so a building not
// yet activated points at the row of its first level.
int CCBuildingCom::getBuildingLvid(int buildingId, std::optional<int> level) const {
    return getBuildingLvidByType(getBuildingType(buildingId),
                                 std::max(level.value_or(getBuildingData(buildingId).lv), 1));
}

const BuildingData* CCBuildingCom::findBuildingData(int buildingId) const {
    const auto stored = buildings_.find(buildingId);
    return stored == buildings_.end() ? nullptr : &stored->second;
}

BuildingData CCBuildingCom::getBuildingData(int buildingId) const {
    const BuildingData* stored = findBuildingData(buildingId);
    return stored ? *stored : defaultBuilding(buildingId);
}

// Avoids copying the whole record when it is stored. The result refers either to the map entry or
// to spare, so spare must outlive it, and it should not be kept past a push or reset that replaces
// the record.
const BuildingData& CCBuildingCom::storedOrDefault(int buildingId, BuildingData& spare) const {
    if (const BuildingData* stored = findBuildingData(buildingId)) return *stored;
    spare = defaultBuilding(buildingId);
    return spare;
}

BuildingData CCBuildingCom::getConfigDataByLvid(int buildingLvid) const {
    BuildingData data;
    fillFromRow(data, buildingLvid);
    return data;
}

bool CCBuildingCom::isUnlocked(int buildingId) const {
    const BuildingData* stored = findBuildingData(buildingId);
    return stored && stored->isUnlocked;
}

// Picks the building of this type with the highest level, and on a tie the one with the lowest id:
// levels 2, 5, 5 give the second. The scan stops at the first id that is not stored, so plots
// after a gap are not seen. With none stored it returns the first id.
int CCBuildingCom::getFirstBuildingId(Code buildingType) const {
    const int first = buildingIdOf(buildingType);
    int best = first;
    int bestLevel = -1;
    for (int id = first; id <= buildingIdOf(buildingType, 9); ++id) {
        const BuildingData* stored = findBuildingData(id);
        if (!stored) break;
        if (stored->lv > bestLevel) {
            best = id;
            bestLevel = stored->lv;
        }
    }
    return best;
}

bool CCBuildingCom::checkBuildingLv(Code buildingType, int64_t level) const {
    return getBuildingLvByType(buildingType) >= level;
}

int CCBuildingCom::getBuildingLvByType(Code buildingType) const {
    BuildingData spare;
    return storedOrDefault(getFirstBuildingId(buildingType), spare).lv;
}

BuildingData CCBuildingCom::getBuildingJuLingTai() const {
    return getBuildingData(getFirstBuildingId(E_BUILDING_TYPE::JULINGTAI));
}

int64_t CCBuildingCom::getAttMaxLv() const {
    BuildingData spare;
    return attendantCapAt(storedOrDefault(getFirstBuildingId(E_BUILDING_TYPE::JULINGTAI), spare).lv);
}

// The list holds one cap for each level, starting at level 1, and levels past its end keep the
// last cap. With caps of 10, 20 and 30, level 2 gives 20 and level 5 gives 30. An empty list gives
// 0.
int64_t CCBuildingCom::attendantCapAt(int platformLevel) {
    const auto caps = systemParam<std::vector<int64_t>>(kPlatformLevels);
    if (caps.empty()) return 0;
    // A platform not yet active reads as its first level, as its level row does.
    const auto place = size_t(std::max(platformLevel, 1));
    return place <= caps.size() ? caps[place - 1] : caps.back();
}

std::vector<int64_t> CCBuildingCom::getPowerManualConfig() const {
    return getBuildingData(getFirstBuildingId(E_BUILDING_TYPE::DONGFU)).power_streng;
}

bool CCBuildingCom::isShowHpBar() const {
    BuildingData spare;
    return storedOrDefault(getFirstBuildingId(E_BUILDING_TYPE::DONGFU), spare).lv >= 3;
}

int64_t CCBuildingCom::getJadeProgress(int buildingId) const {
    BuildingData spare;
    // Less than none paid is none: the slots and the jade still to fly count from 0.
    return std::max<int64_t>(storedOrDefault(buildingId, spare).res, 0);
}

// Reads the limits of the building's present level. A group the row does not have gives an empty
// list, so callers may loop over the result without a check.
AttrList CCBuildingCom::getBuildingLimitByIdAndLimitType(int buildingId, E_BUILDING_LIMIT_TYPE type) const {
    BuildingData spare;
    const BuildingData& data = storedOrDefault(buildingId, spare);
    const auto group = data.limit_param.find(toInt(type));
    return group == data.limit_param.end() ? AttrList{} : group->second;
}

// Works from the config row of any level id and needs no stored building, so limits can be looked
// up for a level the player does not have.
AttrList CCBuildingCom::getBuildingLimitByLimitType(int buildingLvid, E_BUILDING_LIMIT_TYPE type) {
    const SlgBuildLvRow* row = SlgBuildLvConfig.find(buildingLvid);
    return row ? row->limitsOf(type) : AttrList{};
}

int64_t CCBuildingCom::getBuildingLimitNumByIdAndType(int buildingId, E_BUILDING_LIMIT_TYPE type, int id) const {
    for (const AttrTriple& limit : getBuildingLimitByIdAndLimitType(buildingId, type)) {
        if (limit.subtype == id) return limit.num;
    }
    return 0;
}

int CCBuildingCom::getLastSelectedBuildingIndex(Code buildingType) const {
    const auto index = lastSelectedBuildingIndex_.find(buildingType);
    return index == lastSelectedBuildingIndex_.end() ? 1 : index->second;
}

// ---- Technologies

bool CCBuildingCom::checkTechLv(Code tech, int64_t level) const {
    // An unlisted technology counts as level 0, so a need of level 0 is met and any higher one is
    // not.
    return getTechData(tech).lv >= level;
}

// Adds up the levels of the stored technologies in one tree. Those the server has not listed are
// at level 0 and would add nothing.
int CCBuildingCom::getTechTotalLv(int tree) const {
    int total = 0;
    for (const auto& [id, tech] : techInfos_) {
        if (tech.type == tree) total = saturatingAdd(total, tech.lv);
    }
    return total;
}

int64_t CCBuildingCom::getTechDevAttrVal(E_TECHDEV_ATTR_TYPE kind, int subKind) const {
    int64_t total = 0;
    for (const auto& [id, tech] : techInfos_) {
        // At most one entry counts for each technology, namely the first that matches both kind
        // and subtype. The entries come from the row of its present level, so they are that
        // level's full value and not the step from the level before.
        const auto match = std::ranges::find_if(tech.dev_attr, [&](const AttrTriple& each) {
            return int(each.type) == toInt(kind) && each.subtype == subKind;
        });
        if (match != tech.dev_attr.end()) total += match->num;
    }
    return total;
}

// ---- Resources

int64_t CCBuildingCom::getResourceNum(Code resource) const {
    const auto held = resources_.find(resource);
    return held == resources_.end() ? 0 : held->second.num;
}

int64_t CCBuildingCom::getResCapacity(Code resource) const {
    return params().capacityOf(resource);
}

void CCBuildingCom::resetAnmResQueue() {
    anmResQueue_ = {};
    isResCollect_ = false;
}

int64_t CCBuildingCom::getNewerPrayRes(Code resource) const {
    const auto value = newerPray_.find(resource);
    return value == newerPray_.end() ? 0 : value->second;
}

// Besides storing the amount, it adds up gains for the animation until resetAnmResQueue empties
// them. Going from 100 to 150, then 120, then 130 queues 50 + 0 + 10 = 60. The old amount is
// needed for this, so the record is overwritten last.
void CCBuildingCom::storeResource(const HomeResource& resource) {
    // Ids count from 1 and slots from 0. An id of 0 wraps round to a huge unsigned number, which
    // the range check below turns away.
    const auto place = size_t(resource.id) - 1;
    const auto held = resources_.find(resource.id);
    if (place < anmResQueue_.size()) {
        if (held == resources_.end()) {
            anmResQueue_[place] = resource.num;
        } else if (held->second.num < resource.num) {
            anmResQueue_[place] = saturatingAdd(anmResQueue_[place], saturatingSub(resource.num, held->second.num));
        }
    }
    resources_[resource.id] = resource;
    Game.dispatchCustomEvent(GlobalEvent::BUILDING_RESOURCE_CHANGE, resource);
}

void CCBuildingCom::rebuildCanBeRobRes() {
    canBeRobRes_.clear();
    for (const AttrTriple& limit :
         getBuildingLimitByIdAndLimitType(getFirstBuildingId(E_BUILDING_TYPE::CANGKU), PROTECT_NUM)) {
        // Only what fits the capacity can be taken, less the protected amount and not below 0.
        // Holding 1200 with a capacity of 1000 and 300 protected leaves 700. A resource without a
        // protection entry does not appear in the list at all.
        const int64_t held = std::min(getResourceNum(limit.subtype), getResCapacity(limit.subtype));
        canBeRobRes_.push_back(
            {E_ROLE_ATTR_TYPE::RESOURCE, limit.subtype, std::max<int64_t>(saturatingSub(held, int64_t(limit.num)), 0)});
    }
}

// ---- Output

bool CCBuildingCom::isCanOutputByBuildingType(Code buildingType) {
    return E_BUILDING_OUTPUT_MAP(E_BUILDING_TYPE(int(buildingType))).has_value();
}

// Returns the amount ready to collect and the cap. Time since the last collection is split where
// the ruin ended: the part before counts half, the part after in full, or half if the home is a
// ruin now. With 3600 an hour, a factor of 1, collection at 0, the ruin ended at 1800 and now
// 5400, that is 900 + 3600 seconds, so 4500.
std::pair<int64_t, int64_t> CCBuildingCom::getBuildingOutput(int buildingId) const {
    if (!isCanOutputByBuildingId(buildingId)) return {0, 0};
    BuildingData spare;
    const BuildingData& data = storedOrDefault(buildingId, spare);
    const int64_t cap = firstLimit(data.limit_param, MAX_NUM).num;
    // Checked before the lock, so a record without a collection time still reports its cap, while
    // a locked one with a time reports 0 for both.
    if (data.res_time == 0) return {0, cap};
    if (!data.isUnlocked) return {0, 0};
    const AttrTriple output = firstLimit(data.limit_param, OUTPUT);
    const double factor = getBuildingOutputSpeed(output.subtype);
    const int64_t at = now();
    // With no end of a ruin on record, the split falls on the collection time itself. The first
    // part is then empty and the whole span is judged by the present state.
    const int64_t seen = noneRuninTimePoint_ > 0 ? noneRuninTimePoint_ : data.res_time;
    const double before = double(std::max<int64_t>(saturatingSub(seen, data.res_time), 0));
    // If the ruin ended before the last collection, the time since then reaches back past that
    // collection. Taking the smaller span keeps time already collected from counting again.
    double after = double(std::min(std::max<int64_t>(saturatingSub(at, seen), 0), saturatingSub(at, data.res_time)));
    if (isBuildingRuins()) after /= 2;
    const double hours = (before / 2 + after) / 3600;
    // The rate is per hour. The new production is rounded down to whole units before what the
    // record already holds is added, and the cap applies to the sum.
    const int64_t amount = saturatingAdd(clampedTo<int64_t>(std::floor(double(output.num) * factor * hours)), data.res);
    return {std::min(amount, cap), cap};
}

// A share of at most 1, not a percentage up to 100. A cap of 0 gives 0 and avoids the division.
double CCBuildingCom::getBuildingOutputPercent(int buildingId) const {
    const auto [amount, cap] = getBuildingOutput(buildingId);
    return cap <= 0 ? 0 : double(amount) / double(cap);
}

// The amount is summed from the values update() last stored, so it can lag behind
// getBuildingOutput until the next update. The cap is the sum kept by recomputeTypeCaps.
std::pair<int64_t, int64_t> CCBuildingCom::getBuildingTypeOutput(Code buildingType) const {
    int64_t amount = 0;
    for (const auto& [id, value] : outputs_) {
        if (getBuildingType(id) == buildingType) amount = saturatingAdd(amount, value);
    }
    const auto cap = totalOutputs_.find(buildingType);
    return {amount, cap == totalOutputs_.end() ? 0 : cap->second};
}

double CCBuildingCom::getBuildingOutputSpeed(Code resource) const {
    return params().productionOf(resource);
}

double CCBuildingCom::getResOutPutSpeed(Code resource) const {
    const auto base = totalBaseOutput_.find(resource);
    return double(base == totalBaseOutput_.end() ? 0 : base->second) * getBuildingOutputSpeed(resource);
}

// A building without an output entry passes, since no store can be full for it. For a producer the
// first output entry names the resource to check.
bool CCBuildingCom::checkBuildingResCanBeCollect(int buildingId) const {
    const auto output = getBuildingLimitByIdAndLimitType(buildingId, OUTPUT);
    return output.empty() || !isResFull(output.front().subtype);
}

void CCBuildingCom::recomputeTypeCaps() {
    // The sums go back to 0 but their keys stay, so the producer types set up in reset() keep an
    // entry even when none of their buildings has a cap.
    for (auto& [type, cap] : totalOutputs_) cap = 0;
    for (const auto& [id, building] : buildings_) {
        const int64_t cap = getBuildingOutput(id).second;
        if (cap > 0) totalOutputs_[building.type] += cap;
    }
}

void CCBuildingCom::recomputeBaseOutput() {
    totalBaseOutput_.clear();
    for (const auto& [id, building] : buildings_) {
        const auto output = building.limit_param.find(toInt(OUTPUT));
        if (output == building.limit_param.end() || output->second.empty()) continue;
        // Holds plain config rates by resource, without the production factor. getResOutPutSpeed
        // multiplies by the factor when asked, so a change of parameters does not make this sum
        // stale.
        totalBaseOutput_[output->second.front().subtype] += output->second.front().num;
    }
}

// ---- Prosperity and protection

int64_t CCBuildingCom::getProsperityNextRecoverFullTime() const {
    return saturatingSub(nextProsperityRecoveryFullTime_, now());
}

// Without an id it answers for the whole home; with one, only the DONGFU type can be a ruin. The
// limit itself counts as ruined: if the parameter were 30, then 300 of 1000 would be a ruin and
// 301 would not.
bool CCBuildingCom::isBuildingRuins(std::optional<int> buildingId) const {
    if (buildingId && getBuildingType(*buildingId) != toInt(E_BUILDING_TYPE::DONGFU)) return false;
    // Without a total there is nothing to be a ruin of.
    if (reduceProsperity_ <= 0 || totalProsperity_ <= 0) return false;
    return double(curProsperity_) / double(totalProsperity_) <= systemParam<double>(kRuinPercent) / 100;
}

int64_t CCBuildingCom::getSafeLeftTime() const {
    return saturatingSub(safeTime_, now());
}

// One point comes back each full minute after the last recovery time. With a loss of 10 and 185
// seconds gone, 3 points are back and 7 are left, so full recovery is due in 420 seconds. The loss
// from the server is not changed here, so repeated calls do not count the same minutes twice.
void CCBuildingCom::recomputeProsperity(bool fromTimer) {
    // Read before the current prosperity changes, since the comparison at the end needs the
    // earlier state.
    const bool wasRuin = isBuildingRuins();
    const int64_t at = now();
    const int64_t regained = std::max<int64_t>(saturatingSub(at, lastRecoveryTime_), 0) / 60;
    const int64_t left = std::max<int64_t>(saturatingSub(reduceProsperity_, regained), 0);
    const int64_t fullAt = saturatingAdd(at, saturatingMul(left, int64_t(60)));
    if (curProsperity_ == 0 && nextProsperityRecoveryFullTime_ == 0) nextProsperityRecoveryFullTime_ = fullAt;
    // The due time moves only when the current value does. Recomputing it on every update would
    // keep pushing it ahead of the clock, and the countdown would stand still between points.
    if (curProsperity_ != saturatingSub(totalProsperity_, left)) {
        nextProsperityRecoveryFullTime_ = fullAt;
        curProsperity_ = saturatingSub(totalProsperity_, left);
    }
    // Only a recovery noticed by the timer marks the moment the ruin ended. getBuildingOutput uses
    // that moment to decide which part of the time since collection counts half.
    if (fromTimer && wasRuin && !isBuildingRuins()) {
        noneRuninTimePoint_ = at;
        printInfo("洞府变为非废墟状态啦。。。。");
    }
}

void CCBuildingCom::update(double /*dt*/) {
    for (const auto& [id, building] : buildings_) {
        const int64_t amount = getBuildingOutput(id).first;
        auto& last = outputs_[id];
        if (amount == last) continue;
        // Stored before the event goes out, so a listener that asks for the type's total gets the
        // new amount. A new building starts from 0 here and raises an event once it has something
        // to collect.
        last = amount;
        Game.dispatchCustomEvent(GlobalEvent::ON_BUILDING_OUTPUT_CHANGE,
                                 BuildingOutputChange{.id = id, .val = amount, .type = building.type});
    }
    // The flag is cleared before dispatching, so each protection is announced once, even though
    // the time left stays at or below 0 afterwards.
    if (getSafeLeftTime() <= 0 && showDispatchSafeTimeEvent_) {
        showDispatchSafeTimeEvent_ = false;
        Game.dispatchCustomEvent(GlobalEvent::ON_SAFE_TIME_FINISH);
    }
    recomputeProsperity(true);
}

// ---- Soldiers

int64_t CCBuildingCom::getSoldierMaxNum() const {
    return params().soldier_max;
}

// Rounds the total up and not each soldier: 3 soldiers of 1.5 make 4.5 and so 5. A soldier level
// without a power entry gives 0.
int64_t CCBuildingCom::calcSoldierPower(int64_t count) const {
    const double* one = SlgSoldierPower.find(soldierLv_);
    return one ? clampedTo<int64_t>(std::ceil(*one * double(count))) : 0;
}

int CCBuildingCom::getSoldierGrade() const {
    return params().soldier_lv;
}

// ---- Queues

std::pair<int64_t, int64_t> CCBuildingCom::leftTime(std::vector<UpgradeQueueItem>& queue, int id, int askCommand) {
    // Besides returning the time left and the total, this may ask the server for fresh data, which
    // is why it takes the queue by non-const reference. An id that is not queued gives 0 for both.
    int64_t left = 0;
    int64_t total = 0;
    bool runningSeen = false;
    bool askAgain = false;
    const int64_t at = now();
    for (UpgradeQueueItem& item : queue) {
        if (item.id == id) {
            // Runs one second ahead of the completion time: due at 1000 and asked at 990, it gives
            // 9. It can go below 0, and for a waiting entry, whose completion time is 0, it is far
            // below, so callers must not take it as a plain duration.
            left = saturatingSub(saturatingSub(item.completeTime, at), int64_t(1));
            total = item.totalTime;
        }
        if (item.completeTime > at) {
            askAgain = false;
            runningSeen = true;
        }
        // A waiting entry with nothing running ahead of it suggests that the server has moved on.
        // Clearing the mark keeps this method, which views may call again and again, from sending
        // a request each time. The mark returns when parseQueue builds a new queue. A running
        // entry further down cancels the request.
        if (item.needUpgrad && !runningSeen) {
            item.needUpgrad = false;
            askAgain = true;
        }
    }
    if (askAgain) {
        if (askCommand == cmd::HomeBuildings.id)
            request(cmd::HomeBuildings, {0});
        else
            request(cmd::HomeTechs, {0});
    }
    return {left, total};
}

std::pair<int64_t, int64_t> CCBuildingCom::getBuildingUpgradeLeftTime(int buildingId) {
    return leftTime(upgradeQueue_, buildingId, cmd::HomeBuildings.id);
}

std::pair<int64_t, int64_t> CCBuildingCom::getTechUpgradeLeftTime(Code tech) {
    return leftTime(techQueue_, tech, cmd::HomeTechs.id);
}

namespace {

// Waiting wins over processing if an id is queued twice. An entry whose completion time has passed
// still counts as processing until a new queue from the server drops it.
E_BUILDING_STATE stateIn(const std::vector<UpgradeQueueItem>& queue, int id) {
    bool processing = false;
    for (const UpgradeQueueItem& item : queue) {
        if (item.id != id) continue;
        if (item.completeTime == 0) return E_BUILDING_STATE::WAITING;
        processing = true;
    }
    return processing ? E_BUILDING_STATE::PROCESSING : E_BUILDING_STATE::IDLE;
}

std::vector<UpgradeQueueItem> processingIn(const std::vector<UpgradeQueueItem>& queue) {
    std::vector<UpgradeQueueItem> running;
    for (const UpgradeQueueItem& item : queue) {
        if (item.completeTime > 0) running.push_back(item);
    }
    return running;
}

// The place among the waiting entries, counted from 1. In a queue of A running, B and C waiting, B
// gives 1, C gives 2 and A gives 0. An id that is not queued gives the number of all waiting
// entries.
int waitingIndexIn(const std::vector<UpgradeQueueItem>& queue, int id) {
    int index = 0;
    for (const UpgradeQueueItem& item : queue) {
        if (item.completeTime == 0) ++index;
        if (item.id == id) break;
    }
    return index;
}

bool freeToComplete(const std::vector<UpgradeQueueItem>& queue, int id, int64_t freeTime) {
    if (stateIn(queue, id) == E_BUILDING_STATE::WAITING) return false;
    const auto item =
        std::ranges::find_if(queue, [&](const auto& each) { return each.id == id && each.completeTime > 0; });
    return item != queue.end() && HomeRules::finishesFree(item->completeTime, now(), freeTime);
}

}  // namespace

E_BUILDING_STATE CCBuildingCom::getBuildingState(int buildingId) const {
    return stateIn(upgradeQueue_, buildingId);
}

E_BUILDING_STATE CCBuildingCom::getTechState(Code tech) const {
    return stateIn(techQueue_, tech);
}

// A running technology of the tree is returned even if a waiting one stands before it. Otherwise
// the first waiting one is returned, and an idle tree gives id 0.
std::pair<E_BUILDING_STATE, int> CCBuildingCom::getAllTechStateAndId(int tree) const {
    std::optional<int> waiting;
    for (const UpgradeQueueItem& item : techQueue_) {
        if (getTechData(item.id).type != tree) continue;
        if (item.completeTime > 0) return {E_BUILDING_STATE::PROCESSING, item.id};
        if (!waiting) waiting = item.id;
    }
    return waiting ? std::pair{E_BUILDING_STATE::WAITING, *waiting} : std::pair{E_BUILDING_STATE::IDLE, 0};
}

std::vector<UpgradeQueueItem> CCBuildingCom::getProcessingBuildingList() const {
    return processingIn(upgradeQueue_);
}

std::vector<UpgradeQueueItem> CCBuildingCom::getTechProcessingList() const {
    return processingIn(techQueue_);
}

int CCBuildingCom::getBuildingWatingIndex(int buildingId) const {
    return waitingIndexIn(upgradeQueue_, buildingId);
}

int CCBuildingCom::getTechWatingIndex(Code tech) const {
    return waitingIndexIn(techQueue_, tech);
}

int CCBuildingCom::getTechTotalQueueNum() const {
    return saturatingAdd(params().tech_queue, 1);
}

// Kind 1 means buildings and any other value technologies. The speed-up costs and the upgrade
// notices use the same numbering.
int64_t CCBuildingCom::getFreeTime(int kind) const {
    return kind == 1 ? params().build_free : params().tech_free;
}

bool CCBuildingCom::isFreeToCompleteUpgrade(int buildingId) const {
    return freeToComplete(upgradeQueue_, buildingId, getFreeTime(1));
}

bool CCBuildingCom::isFreeToCompleteTecUpgrade(Code tech) const {
    // The id 0 that getAllTechStateAndId returns for an idle tree is turned away here.
    return tech > 0 && freeToComplete(techQueue_, tech, getFreeTime(2));
}

// ---- Upgrade conditions

bool CCBuildingCom::isCanUpgrade(int buildingId) const {
    const BuildingData data = getBuildingData(buildingId);
    if (data.lv >= kMaxLevel) return false;
    // Running upgrades alone take up places. Waiting entries are not counted.
    if (getProcessingBuildingList().size() >= size_t(kMaxProcessing)) return false;
    for (const AttrTriple& cost : data.up_need_resources) {
        if (!Game.checkEnough(cost)) return false;
    }
    return chechBuildingUpgradeCondition(buildingId);
}

// Leaves out the resource costs, so a view can tell an unmet condition from a mere lack of
// resources. The needed buildings are named by type, and the best building of each type decides.
bool CCBuildingCom::chechBuildingUpgradeCondition(int buildingId) const {
    const BuildingData data = getBuildingData(buildingId);
    for (const AttrTriple& condition : data.up_condition) {
        if (!Game.checkEnough(condition)) return false;
    }
    return std::ranges::all_of(data.up_need_builds,
                               [this](const LevelNeed& need) { return checkBuildingLv(need.id, need.lv); });
}

bool CCBuildingCom::isCanActive(int buildingId) const {
    const BuildingData data = getBuildingData(buildingId);
    if (data.isUnlocked) return false;
    // A building tied to no known function cannot be activated, as there is no condition to test
    // it against.
    const GameSystemRow* function = GameSystemConfig.find(data.func_id);
    return function && bool(Game.checkConditionList(function->condition));
}

bool CCBuildingCom::isTechCanUpgrade(Code tech, int /*level*/) const {
    const int level = getTechData(tech).lv;
    if (level >= kMaxTechLevel) return false;
    if (getTechProcessingList().size() >= size_t(kMaxProcessing)) return false;
    if (!isTechUnlocked(tech, level)) return false;
    const SlgTechLvRow* row = SlgTechLvConfig.find(getTechLvid(tech, level));
    if (!row) return false;
    for (const AttrTriple& condition : row->up_condition) {
        if (!Game.checkEnough(condition)) return false;
    }
    return std::ranges::all_of(row->up_need_builds, [this](const LevelNeed& need) {
        const BuildingData building = getBuildingData(getFirstBuildingId(need.id));
        // The level is not enough by itself, since an unreported building reads as level 1.
        // Without the lock check it would meet a need of level 1.
        return building.isUnlocked && building.lv >= need.lv;
    });
}

bool CCBuildingCom::isTechUnlocked(Code tech, int level) const {
    const SlgTechLvRow* row = SlgTechLvConfig.find(getTechLvid(tech, level));
    // A level without a row has no prerequisites and so counts as unlocked. isTechCanUpgrade looks
    // up the row itself and refuses when there is none.
    return !row || std::ranges::all_of(row->up_need_tech,
                                       [this](const LevelNeed& need) { return checkTechLv(need.id, need.lv); });
}

bool CCBuildingCom::isResEnoughToUpgrade(Code tech, int level) const {
    const SlgTechLvRow* row = SlgTechLvConfig.find(getTechLvid(tech, level));
    // Compares with the home resources stored here and takes the subtype as the resource id,
    // whatever type the cost entry names.
    return !row || std::ranges::all_of(row->up_need_reource, [this](const AttrTriple& cost) {
        return getResourceNum(cost.subtype) >= cost.num;
    });
}

// ---- Costs

int64_t CCBuildingCom::getUpgradeSpeedUpNSecCost(int64_t seconds) {
    // A started unit costs a whole diamond: if one covered 60 seconds, 61 seconds would cost 2.
    // Nothing left to wait costs nothing.
    return seconds <= 0 ? 0 : divideUp(seconds, systemParam<int64_t>(kSecondsPerDiamond));
}

int64_t CCBuildingCom::getUpgradeResDiamondCost(const AttrList& resources) const {
    int64_t diamonds = 0;
    for (const AttrTriple& resource : resources) {
        const auto unit = diamon2ResUnit_.find(resource.subtype);
        // Each resource is rounded up on its own. At 100 to the diamond, 150 of one and 150 of
        // another cost 2 + 2 = 4 and not 3.
        if (unit != diamon2ResUnit_.end()) diamonds += divideUp(resource.num, unit->second);
    }
    return diamonds;
}

int64_t CCBuildingCom::getBuildUpgradeExtraDiamond(int buildingId) const {
    int64_t diamonds = 0;
    for (const AttrTriple& cost : getBuildingData(buildingId).up_need_resources) {
        // Only the shortfall is priced: needing 1000 and holding 400 charges for 600. A surplus of
        // one resource does not offset a lack of another.
        const int64_t missing = saturatingSub(cost.num, getResourceNum(cost.subtype));
        if (missing > 0) diamonds += getUpgradeResDiamondCost({{cost.type, cost.subtype, missing}});
    }
    return diamonds;
}

int64_t CCBuildingCom::getBuildingUpgradeRightNowCost(int buildingId) const {
    const int64_t time = lackOf(getBuildingData(buildingId).needTime, getFreeTime(1));
    return getBuildUpgradeExtraDiamond(buildingId) + getUpgradeSpeedUpNSecCost(time);
}

// Each triple's num is the minutes one tool saves and not a count, which is why
// getBuildingFinishSpeedUpCost multiplies it by 60. The triples it returns itself carry counts.
AttrList CCBuildingCom::getBuildingUpgradeCostTools(int paramId) {
    AttrList tools;
    for (const auto& pair : systemParam<std::vector<std::vector<int64_t>>>(paramId)) {
        if (pair.size() >= 2) tools.push_back({E_ROLE_ATTR_TYPE::TOOL, int(pair[0]), pair[1]});
    }
    return tools;
}

AttrList CCBuildingCom::getBuildingFinishSpeedUpCost(int kind, int id, int mode,
                                                     const std::optional<AttrTriple>& chosen) {
    const int64_t left = (kind == 1 ? getBuildingUpgradeLeftTime(id) : getTechUpgradeLeftTime(id)).first;
    // Only the time beyond the free span has to be paid for. Once the rest falls within that span
    // the cost is empty, whatever the mode.
    const int64_t needed = left - getFreeTime(kind);
    if (needed <= 0) return {};
    if (mode == 1) {
        return {
            {E_ROLE_ATTR_TYPE::ASSETS, toInt(E_CURRENCY_ATTR::GOLD_AND_DIAMOND), getUpgradeSpeedUpNSecCost(needed)}};
    }
    if (mode == 2) {
        if (!chosen) return {};
        const int64_t count = divideUp(needed, saturatingMul(chosen->num, int64_t{60}));
        const int64_t held = Game.toolDB->getToolNum(chosen->subtype);
        // Limited to what the player holds, but at least 1, so the tool is still named when none
        // is held. For 1500 seconds and a tool of 10 minutes, 3 are needed; holding 2 gives 2 and
        // holding none gives 1.
        return {{E_ROLE_ATTR_TYPE::TOOL, chosen->subtype, std::max<int64_t>(std::min(count, held), 1)}};
    }
    const AttrList tools = getBuildingUpgradeCostTools(kind == 1 ? kBuildingSpeedUps : kTechSpeedUps);
    AttrList taken;
    int64_t covered = 0;
    // Uses up tools in config order until the time is covered. For 5400 seconds with one 60-minute
    // tool and five 10-minute ones, it takes the first, leaving 1800 seconds, and then three of
    // the second. The covered time stays below the need while the loop goes on, so the rest to
    // divide is above 0.
    for (const AttrTriple& tool : tools) {
        const int64_t held = Game.toolDB->getToolNum(tool.subtype);
        if (held <= 0 || tool.num <= 0) continue;
        const int64_t wanted = divideUp(needed - covered, saturatingMul(tool.num, int64_t{60}));
        if (held < wanted) {
            taken.push_back({E_ROLE_ATTR_TYPE::TOOL, tool.subtype, held});
            covered = saturatingAdd(covered, saturatingMul(held, tool.num * 60));
            continue;
        }
        taken.push_back({E_ROLE_ATTR_TYPE::TOOL, tool.subtype, wanted});
        break;
    }
    // With no usable tool held, one of the first configured kind is named anyway. A filled list is
    // therefore no proof that the player can pay.
    if (taken.empty() && !tools.empty()) taken.push_back({E_ROLE_ATTR_TYPE::TOOL, tools.front().subtype, 1});
    return taken;
}

AttrList CCBuildingCom::getMakeOneSoldierCost(int soldierLevel) {
    const SlgSoldierRow* row = SlgSoldierConfig.find(soldierLevel);
    return row ? row->need_reource : AttrList{};
}

Value CCBuildingCom::getAddSafeTimeConfig() {
    return SystemParamConfig.get(kProtections).value;
}

std::vector<int> CCBuildingCom::getCandyIds() {
    return systemParam<std::vector<int>>(kFatigueItems);
}

Value CCBuildingCom::getSourceWeightUnit() {
    return SystemParamConfig.get(kUnitWeights).value;
}

int64_t CCBuildingCom::getMaxFatigue() {
    const RecoverRow* row = RecoverConfig.find(toInt(E_ROLE_RECOVER_ATTR::FATIGUE));
    return row ? row->limit : 0;
}

// The role value counts what is left and fatigue counts what is used up: with a limit of 100 and
// 30 left, the fatigue is 70.
int64_t CCBuildingCom::getFatigue() {
    return saturatingSub(getMaxFatigue(), Game.playerDB->getRoleRecoverValue(E_ROLE_RECOVER_ATTR::FATIGUE));
}

// ---- Requests

void CCBuildingCom::reqBuildingUpgrade(int buildingId, E_BUILDING_OPT opt, const AttrList& cost,
                                       Callback<void(int)> done) {
    const int type = getBuildingType(buildingId);
    // Remembered for the reply, which carries only a code. Whether the building rose is seen by
    // comparing this with the stored level at that time, so it depends on the building records
    // having been updated before the reply is handled.
    const int before = getBuildingData(buildingId).lv;
    request(cmd::HomeBuildingOpt, {buildingId, toInt(opt), counted(cost)}, [=, this](const CodeReply& reply) {
        // On failure nothing is announced and done is not called, unlike in reqBuidingsInfo.
        if (reply.code != 0) return;
        const BuildingOptRecord record{.id = buildingId, .opt = toInt(opt)};
        // Inside this handler the name hides the clock function now(), so the time cannot be read
        // through it here.
        const BuildingData now = getBuildingData(buildingId);
        if (opt == E_BUILDING_OPT::ACTIVE && now.lv > 0) {
            const int function = now.func_id;
            doSthDelay([function] { Game.gameSystemCom->setServerOpen(function, true); }, kGateDelay);
        }
        Game.notify(cmd::HomeBuildingOpt, record);
        if (opt != E_BUILDING_OPT::ACTIVE) Game.dispatchCustomEvent(GlobalEvent::ON_BUILDING_UPGRADE_OPT, record);
        const bool rose = now.lv > before;
        if (rose && opt != E_BUILDING_OPT::ACTIVE) {
            Game.slgCom->checkPrivateBeAckBegin(type, now.lv);
            Game.dispatchCustomEvent(GlobalEvent::ON_BUILDING_UPGRADE, record);
            Game.gameSystemCom->onSystemStateUpdate(record);
            openBuildingTechUpTips(1, buildingId);
            if (type == toInt(E_BUILDING_TYPE::DONGFU)) sdk_util::extDataSend(SDK_ExtDataType::UpgradeRole);
        } else if (opt == E_BUILDING_OPT::SPEED_UP) {
            Game.tipMsg(stringCfgCom.content("slg_building_upgrade12"));
        }
        // Tests for exactly this level, so the message comes when the cave reaches it and not
        // again at higher ones.
        if (type == toInt(E_BUILDING_TYPE::DONGFU) && rose && now.lv == HomeRules::newcomerCaveLevel()) {
            const int level = now.lv;
            doSthDelay(
                [this, level] {
                    // Its one button, 确定, only closes it.
                    Game.tinyCom->showModalDialog({.content = stringCfgCom.contentfmt("slg_building_upgrade15", level),
                                                   .callback2 = {this, [](bool) {}}});
                },
                kDialogDelay);
        }
        if (done) done(buildingId);
    });
}

void CCBuildingCom::reqTechUpgrade(Code tech, E_BUILDING_OPT opt, const AttrList& cost) {
    // Follows the same scheme as buildings: the level before the request is compared with the
    // stored one when the reply arrives, so the technology record has to be updated by then.
    const int before = getTechData(tech).lv;
    const int id = tech;
    request(cmd::HomeTechOpt, {id, toInt(opt), counted(cost)}, [=, this](const CodeReply& reply) {
        if (reply.code != 0) return;
        const BuildingOptRecord record{.id = id, .opt = toInt(opt)};
        Game.notify(cmd::HomeTechOpt, record);
        Game.dispatchCustomEvent(GlobalEvent::ON_TECH_UPGRADE_OPT, record);
        if (getTechData(id).lv > before) {
            Game.gameSystemCom->onSystemStateUpdate(record);
            openBuildingTechUpTips(2, id);
            Game.dispatchCustomEvent(GlobalEvent::ON_TECH_UPGRADE, record);
        } else if (opt == E_BUILDING_OPT::SPEED_UP) {
            Game.tipMsg(stringCfgCom.content("slg_building_upgrade12"));
        }
    });
}

void CCBuildingCom::reqCollect(int buildingId, bool wholeType) {
    const int type = getBuildingType(buildingId);
    // The last digit of a building id is its plot within the type, so an id ending in 3 sends 3. A
    // 0 in that place asks for every building of the type.
    request(cmd::HomeCollect, {type, wholeType ? 0 : buildingId % 10}, [=, this](const CodeReply& reply) {
        if (reply.code != 0) return;
        isResCollect_ = true;
        // The shown amounts drop to 0 at once, before the listeners run. The next update
        // recomputes them from the building records, so the lasting change has to come from the
        // server's new collection times.
        for (auto& [id, amount] : outputs_) {
            if (wholeType ? getBuildingType(id) == type : id == buildingId) amount = 0;
        }
        // The loop reaches only entries that already exist. This also creates one for a building
        // that no update has measured yet.
        if (!wholeType) outputs_[buildingId] = 0;
        const BuildingCollectRecord record{
            .type = type, .id = buildingId, .opt = toInt(E_BUILDING_OPT::COLLECT), .isAll = wholeType};
        Game.notify(cmd::HomeCollect, record);
        Game.dispatchCustomEvent(GlobalEvent::ON_BUILDING_COLLECT, record);
    });
}

void CCBuildingCom::reqMakeSoldier(int64_t count) {
    request(cmd::HomeMakeSoldier, {count}, [=, this](const CodeReply& reply) {
        if (reply.code != 0) return;
        Game.notify(cmd::HomeMakeSoldier, Value(count));
        Game.dispatchCustomEvent(GlobalEvent::ON_MAKE_SOLDIER, Value(count));
        Game.tipMsg(stringCfgCom.contentfmt("slg_make_soldier_num", soldierLv_, count));
    });
}

void CCBuildingCom::reqTurnSafe(int64_t hours, Task done) {
    request(cmd::HomeTurnSafe, {hours}, [=, this](const CodeReply& reply) {
        if (reply.code != 0) return;
        // The event is delayed while done runs at once, so the caller's callback comes first. The
        // protection time itself is not changed here but by the push that carries it.
        doSthDelay([] { Game.dispatchCustomEvent(GlobalEvent::ON_ADD_SAFE_TIME); }, kGateDelay);
        if (done) done();
    });
}

void CCBuildingCom::checkBuyLingqi() {
    // Without any loss the server is not asked at all. The stored loss does not shrink as minutes
    // restore points, so the quote may still come back with nothing to add, which is handled
    // below.
    if (reduceProsperity_ == 0) return Game.tipMsg(stringCfgCom.content("slg_buy_prosperity1"));
    // The quote names what the purchase would restore and what it costs.
    Game.slgCom->reqBuyProsperity(
        0, {this, [this](const s2c_slg_prosperity& quote) {
                if (quote.code != 0) return;
                if (quote.add_num == 0) return Game.tipMsg(stringCfgCom.content("slg_buy_prosperity1"));
                // The first request, with 0, only fetches the quote. The purchase goes out with 1
                // once the player confirms.
                Game.tinyCom->showModalDialog(
                    {.content = stringCfgCom.contentfmt("slg_buy_prosperity2", quote.cost_gold, quote.add_num),
                     // Declined, it only closes.
                     .callback1 = {this, [] {}},
                     .callback2 = {this, [](bool) { Game.slgCom->reqBuyProsperity(1); }}});
            }});
}

// ---- Views, which the home city's screens provide

void CCBuildingCom::openLevelUpPanel(E_BUILDING entry, std::optional<int> buildingId, std::optional<int> clickParam) {
    const HomeViewRow* row = HomeViewConfig.find(toInt(entry));
    if (!row || row->sub_buildings.empty()) return;
    // An upgrade view already open stays beneath the new one.
    make<CCBuildingLevelUpView>(this, row->sub_buildings, buildingId, clickParam)->addToScene({}, true);
}

void CCBuildingCom::openLevelUpPanelBySlgBuildgingType(Code buildingType, std::optional<int> buildingId) {
    // A building type without an entry of its own in the map opens the view of DONGFU.
    openLevelUpPanel(BUILDING_TYPE_MAP(E_BUILDING_TYPE(int(buildingType))).value_or(E_BUILDING::DONGFU), buildingId);
}

void CCBuildingCom::openTechTreePanel(int tree, std::optional<int> tech, std::optional<int> level) {
    if (!Game.gameSystemCom->checkSystemOpenBySysId(techTreeSystem(tree), true)) return;
    openView<CCBuildingTechTree>(this, tree, tech, level);
}

void CCBuildingCom::openTechLevelUpPanel(const TechNode& node) {
    // One upgrade view at a time: a prerequisite's replaces the one that names it.
    if (auto* open = Game.uiManager->getLayer<CCBuildingTechLevelUp>()) open->destroy();
    openView<CCBuildingTechLevelUp>(this, node);
}

void CCBuildingCom::openBuildingSpeedUpView(int kind, int id) {
    openView<CCBuildingSpeedUp>(this, kind, id);
}

void CCBuildingCom::openMakeSoldierPanel() {
    if (Game.gameSystemCom->checkSystemOpenBySysId(kSoldierSystem, true)) openView<CCBuildingMakeSoldier>(this);
}

void CCBuildingCom::openPingZhangPanel() {
    if (Game.gameSystemCom->checkSystemOpenBySysId(kProtectionSystem, true)) openView<CCBuildingPingZhang>(this);
}

void CCBuildingCom::openEatPanel() {
    openView<CCBuildingEat>(this);
}

void CCBuildingCom::openBuildingTips(int buildingId) {
    openView<CCBuildingTips>(this, buildingId);
}

void CCBuildingCom::openFishOptPanel(std::optional<int> clickParam) {
    make<CCBuildingFishOpt>(this, clickParam)->addToScene();
}

void CCBuildingCom::openFuBingTips(int soldierLevel) {
    make<CCFuBing>(this, soldierLevel)->addToScene();
}

void CCBuildingCom::openBuildingTechUpTips(int kind, int id) {
    const Ref<CCBuildingUpTips> notice = make<CCBuildingUpTips>(kind, id);
    std::string title = "jianzhu";
    if (kind == 2) {
        // The test for the soldier technology comes first, so it keeps its own title whatever tree
        // it belongs to. The strings are animation names and not displayed text.
        title = id == kSoldierTech ? "fubing" : getTechData(id).type == 2 ? "keji2" : "keji";
    }
    Game.tinyCom->openComAwardContent({.bPosAtCent = true,
                                       .closeOnClickAnywhere = true,
                                       .delayNSecToClose = kNoticeCloseDelay,
                                       .hasCloseBtn = false,
                                       .sAnimaFileName = "dh_break_through",
                                       .sAnimaName = title,
                                       .nAnimaPosY = kNoticeTitleY,
                                       .nContenHight = notice->getContentHeight()},
                                      notice);
}

void CCBuildingCom::openBuildingActiveTips(E_BUILDING entry, std::optional<int> buildingId) {
    // Built before the frame is opened, because the frame needs the height of its content.
    const Ref<CCBuildingActiveTips> tips = make<CCBuildingActiveTips>(entry, buildingId);
    Game.tinyCom->openComAwardContent({.bPosAtCent = true,
                                       .closeOnClickAnywhere = true,
                                       .delayNSecToClose = kNoticeCloseDelay,
                                       .hasCloseBtn = false,
                                       .sAnimaFileName = "dh_break_through",
                                       .sAnimaName = "jianzhu2",
                                       .nAnimaPosY = kNoticeTitleY,
                                       .nContenHight = tips->getContentHeight()},
                                      tips);
}

void CCBuildingCom::jumpToBuilding(E_BUILDING building, std::optional<int> clickParam) {
    Game.uiManager->closeAllView();
    const auto arrive = [building, clickParam] {
        // Handed on as a callback, so the move can wait until the home view is back. It captures
        // plain values only, and if there is no home view by then, nothing happens.
        if (auto* home = Game.uiManager->getLayer<HomeView>()) home->moveToBuilding(toInt(building), true, clickParam);
    };
    Game.gameSystemCom->openHomeViewWithcloseSlgMapIfExist({this, arrive});
}
