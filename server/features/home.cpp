// The home base: its buildings with their stored output, the building and tech queues, the resources, prosperity,
// protection and soldiers, and the operations on them (31000 to 31007 and 31020 to 31024).
#include "server/features/home.h"

#include "config/EquipmentRules.h"
#include "config/GameSystemConfig.h"
#include "config/HomeRules.h"
#include "config/SlgBuildLvConfig.h"
#include "config/SlgSoldierConfig.h"
#include "config/SlgTechLvConfig.h"
#include "config/SystemParamConfig.h"
#include "config/VipConfig.h"
#include "protocol/home.h"
#include "protocol/slg.h"
#include "server/Feature.h"
#include "server/features/attendant.h"
#include "server/features/game_system.h"
#include "server/features/player.h"
#include "server/features/story.h"
#include "server/features/world.h"

namespace server {
namespace {

using enum E_BUILDING_SOURCE;
using enum E_BUILDING_LIMIT_TYPE;

constexpr int kTopLevel = 30;
constexpr int kMostRunning = 20;
constexpr int kMidGameCaveLevel = 8;
constexpr int64_t kCapacityPerLevel = 25'000;
constexpr int64_t kGatheringBonusPerLevel = 300;
constexpr int64_t kMarchBonusPerLevel = 250;
constexpr int64_t kBuildBonusPerLevel = 150;
constexpr int64_t kLoadingBonusPerLevel = 500;
constexpr int64_t kHighestSoldierLevel = 10;
constexpr int kSecondsPerDiamond = 103;
constexpr int kBuildingSpeedUps = 104, kTechSpeedUps = 105;
constexpr int kProtections = 106;
constexpr int kDiamondsPerResource = 102;
constexpr int kRuinPercent = 119;
constexpr int kStoryShowsCave = 10072, kStoryShowsRank = 10073;
/// A new role's first week is blessed with the newcomer's prayer.
constexpr int64_t kPrayerSeconds = 7 * 24 * 3'600;
/// What the prayer adds to the base's production of each resource, an hour.
constexpr std::array<std::pair<E_BUILDING_SOURCE, int64_t>, 4> kPrayerPerHour{
    {{SPRING, 300}, {LEAF, 300}, {GRASS, 60}, {CRYSTAL, 15}}};

namespace code {
inline constexpr int TopLevel = 31020001;
inline constexpr int QueueFull = 31020002;
inline constexpr int Unmet = 31020003;
inline constexpr int NotInQueue = 31020004;
inline constexpr int NotDue = 31020005;
inline constexpr int NotActive = 31020006;
inline constexpr int AlreadyActive = 31020007;
inline constexpr int NoSuchBuilding = 31020008;
inline constexpr int NothingToCollect = 31022001;
inline constexpr int TooManySoldiers = 31023001;
inline constexpr int NoSuchProtection = 31024001;
inline constexpr int TroopsOut = 31021001;
}  // namespace code

/// The soldiers' tech changes what every troop carries, so it rises only while all of them are at home.
constexpr int kSoldierTech = 12;

bool anyTroopOut(const Player& p) {
    using enum SLG_TEAM_STATE;
    return std::ranges::any_of(readSide(p).troops, [](const auto& each) {
        const SLG_TEAM_STATE state = each.second.info.state;
        return state != Idle && state != Invalid && state != Def;
    });
}

struct StoredBuilding {
    int lv = 0;
    int64_t had = 0;
    int64_t since = 0;
    FIELDS(lv, had, since)
};

struct Home {
    /// Building id → record; every id of `SlgBuildOpenConfig` once seeded.
    std::map<int, StoredBuilding> buildings;
    std::map<int, int64_t> resources;
    std::vector<HomeQueueItem> queue;
    int64_t soldiers = 0;
    int64_t safeTime = 0;
    int64_t reduceProsperity = 0;
    int64_t lastRecovery = 0;
    FIELDS(buildings, resources, queue, soldiers, safeTime, reduceProsperity, lastRecovery)
};

/// The newcomer's prayer, until that time; 0 when there is none or its end has been settled.
struct NewcomerPrayer {
    int64_t until = 0;
    FIELDS(until)
};

bool prays(const Player& player, int64_t at) {
    const int64_t until = player.state<NewcomerPrayer>().until;
    return until > 0 && at < until;
}

/// Technology levels by kind; a technology never studied is at level 0.
struct Technologies {
    std::map<int, int> levelByKind;
    std::vector<HomeQueueItem> queue;
    FIELDS(levelByKind, queue)
};

/// Opens a plot at its first level; a producer makes its output from then on.
void activate(Player& player, StoredBuilding& building, int id) {
    building.lv = 1;
    building.had = 0;
    building.since = isProducer(id) ? player.world.now() : 0;
}

/// The plots still locked whose gate function is open.
std::vector<int> duePlots(Player& player, const Home& home) {
    std::vector<int> due;
    for (const auto& [id, building] : home.buildings) {
        const SlgBuildOpenRow* open = SlgBuildOpenConfig.find(id);
        if (building.lv == 0 && open && isFunctionOpen(player, open->func_id)) due.push_back(id);
    }
    return due;
}

Home& homeOf(Player& player) {
    Home& home = player.state<Home>();
    if (home.buildings.empty()) {
        // The cave stands from the start; every other building is a plot until its function opens. A function
        // opened later raises its plot through `changeProduction`, as every activation does.
        for (const int id : SlgBuildOpenConfig.getIds()) home.buildings[id].lv = 0;
        home.buildings[buildingIdOf(toInt(E_BUILDING_TYPE::DONGFU))].lv = 1;
        for (const int id : duePlots(player, home)) activate(player, home.buildings[id], id);
    }
    return home;
}

/// The building of the type with the highest level, among its ids counted up to the first gap.
int firstOf(const Home& home, int type) {
    int best = buildingIdOf(type);
    for (int id = best; id <= buildingIdOf(type, 9) && home.buildings.contains(id); ++id) {
        if (home.buildings.at(id).lv > readAt(home.buildings, best).lv) best = id;
    }
    return best;
}

/// Every player's home has been made as it was seeded (`homeOf`), so a reading finds its buildings as they are.
int typeLevel(const Player& player, int type) {
    const Home& home = player.state<Home>();
    const auto first = home.buildings.find(firstOf(home, type));
    return first != home.buildings.end() ? first->second.lv : 1;
}

int64_t levelOf(const Player& player, const AttrTriple& building) {
    return typeLevel(player, building.subtype);
}

int64_t techLevelOf(const Player& player, const AttrTriple& tech) {
    const auto& levels = player.state<Technologies>().levelByKind;
    const auto level = levels.find(tech.subtype);
    return level == levels.end() ? 0 : level->second;
}

const SlgBuildLvRow* rowOf(int id, int level) {
    return SlgBuildLvConfig.find(SlgBuildLvRow::idOf(buildingTypeOf(id), std::max(level, 1)));
}

s2c_slg_params paramsOf(const Player& player);
/// What a resource's production gains, in ten-thousandths: its techs, and the newcomer's prayer while it lasts.
int64_t productionBonus(const Player& player, int resource, bool praying);

int64_t totalProsperity(const Player& player);
void bringUpToDate(Player& player);

/// When the cave stops being a ruin, as prosperity comes back a point a minute from the last recovery; 0 when it
/// has not been one since then.
int64_t ruinEndsAt(Player& player) {
    const Home& home = homeOf(player);
    const int64_t total = totalProsperity(player);
    if (home.reduceProsperity <= 0 || total <= 0) return 0;
    // A ruin while what is still missing is at least this much.
    const auto missing = int64_t(std::ceil(double(total) * (1 - systemParam<double>(kRuinPercent) / 100)));
    if (home.reduceProsperity < missing) return 0;
    return home.lastRecovery + 60 * (home.reduceProsperity - missing + 1);
}

/// What a producing building holds at a time, as the client works it out: at half rate while the cave was a ruin,
/// and with the prayer's gain when it prays.
int64_t accrued(Player& player, int id, int64_t at, bool praying) {
    const StoredBuilding& building = homeOf(player).buildings[id];
    const SlgBuildLvRow* row = rowOf(id, building.lv);
    if (!row || building.lv == 0 || building.since == 0) return 0;
    const int64_t cap = row->limitValue(MAX_NUM);
    const int64_t ruinFrom = std::max(building.since, homeOf(player).lastRecovery);
    const int64_t ruinTo = std::min(at, ruinEndsAt(player));
    const int64_t halved = std::max<int64_t>(ruinTo - ruinFrom, 0);
    const double seconds = double(std::max<int64_t>(at - building.since, 0)) - double(halved) / 2;
    const double hours = seconds / 3600;
    const AttrTriple output = row->limitsOf(OUTPUT).empty() ? AttrTriple{} : row->limitsOf(OUTPUT).front();
    const double factor = double(10000 + productionBonus(player, output.subtype, praying)) / 10000;
    return std::min(cap, building.had + int64_t(double(output.num) * factor * hours));
}

int64_t accrued(Player& player, int id) {
    const int64_t now = player.world.now();
    return accrued(player, id, now, prays(player, now));
}

HomeBuilding recordOf(Player& player, int id) {
    const StoredBuilding& building = homeOf(player).buildings[id];
    return {id, building.lv, building.had, building.since};
}

std::vector<HomeBuilding> buildingsOf(Player& player) {
    std::vector<HomeBuilding> buildings;
    for (const auto& [id, building] : homeOf(player).buildings) buildings.push_back(recordOf(player, id));
    return buildings;
}

std::vector<HomeTech> techsOf(Player& player) {
    std::vector<HomeTech> techs;
    for (const auto& [id, level] : player.state<Technologies>().levelByKind) techs.push_back({id, level});
    return techs;
}

/// What the learnt techs add of a development kind, of one sub-kind when one is given.
int64_t devValue(const Player& player, E_TECHDEV_ATTR_TYPE kind, std::optional<int> subKind = {}) {
    int64_t total = 0;
    for (const auto& [id, level] : player.state<Technologies>().levelByKind) {
        if (const SlgTechLvRow* row = SlgTechLvConfig.find(SlgTechLvRow::idOf(id, level))) {
            for (const AttrTriple& each : row->dev_attr) {
                if (int(each.type) == toInt(kind) && (!subKind || each.subtype == *subKind)) total += each.num;
            }
        }
    }
    return total;
}

/// What the active producers of a resource make an hour, before any gain.
int64_t baseOutputOf(const Player& player, int resource) {
    int64_t total = 0;
    for (const auto& [id, building] : player.state<Home>().buildings) {
        const SlgBuildLvRow* row = building.lv > 0 && isProducer(id) ? rowOf(id, building.lv) : nullptr;
        if (!row || row->limitsOf(OUTPUT).empty()) continue;
        if (const AttrTriple output = row->limitsOf(OUTPUT).front(); output.subtype == resource) total += output.num;
    }
    return total;
}

int64_t productionBonus(const Player& player, int resource, bool praying) {
    int64_t bonus = devValue(player, E_TECHDEV_ATTR_TYPE::RESOURCE_SPEED, resource);
    const int64_t base = praying ? baseOutputOf(player, resource) : 0;
    for (const auto& [prayed, perHour] : kPrayerPerHour) {
        // Rounded up, so that the base makes at least the amount the prayer names.
        if (toInt(prayed) == resource && base > 0) bonus += (perHour * 10'000 + base - 1) / base;
    }
    return bonus;
}

/// The soldiers that a cave of that level holds: the `SOLDIER` limit of its row.
int64_t soldierCapacity(int64_t cave) {
    const SlgBuildLvRow* row = SlgBuildLvConfig.find(SlgBuildLvRow::idOf(E_BUILDING_TYPE::DONGFU, int(cave)));
    return row ? row->limitValue(SOLDIER) : 0;
}

s2c_slg_params paramsOf(const Player& player) {
    const int64_t cave = typeLevel(player, toInt(E_BUILDING_TYPE::DONGFU));
    s2c_slg_params params;
    for (const auto resource : {SPRING, LEAF, GRASS, CRYSTAL}) {
        params.res_max.push_back({toInt(resource), kCapacityPerLevel * cave});
        // Production bonuses in 1/10000, from the resource techs and the newcomer's prayer.
        params.res_per_hour.push_back(
            {toInt(resource), productionBonus(player, toInt(resource), prays(player, player.world.now()))});
    }
    params.collect_speed.push_back({0, kGatheringBonusPerLevel * typeLevel(player, toInt(E_BUILDING_TYPE::CANGKU))});
    params.expedition_speed = kMarchBonusPerLevel * (cave - 1) + devValue(player, E_TECHDEV_ATTR_TYPE::MARCH_SPEED);
    params.build_speed = kBuildBonusPerLevel * (cave - 1) + devValue(player, E_TECHDEV_ATTR_TYPE::BUILDING_SPEED);
    params.tech_speed = kBuildBonusPerLevel * (cave - 1);
    params.loading = kLoadingBonusPerLevel * cave;
    params.build_queue = int(devValue(player, E_TECHDEV_ATTR_TYPE::QUEUE_NUM));
    params.tech_queue = int(devValue(player, E_TECHDEV_ATTR_TYPE::QUEUE_NUM));
    const FreeSpeedUp free = freeSpeedUpAt(vipOf(player));
    params.build_free = free.building;
    params.tech_free = free.tech;
    params.soldier_lv =
        int(std::min<int64_t>(cave + devValue(player, E_TECHDEV_ATTR_TYPE::SOLDIER_GRADE) - 1, kHighestSoldierLevel));
    params.soldier_max = soldierCapacity(cave);
    const int platform = typeLevel(player, toInt(E_BUILDING_TYPE::JULINGTAI));
    const SlgBuildLvRow* platformRow = SlgBuildLvConfig.find(SlgBuildLvRow::idOf(E_BUILDING_TYPE::JULINGTAI, platform));
    params.exp_min = platformRow ? platformRow->limitValue(ADD_EXP_MIN) : 0;
    params.equip_limit = EquipmentRules::smithyLimit(typeLevel(player, toInt(E_BUILDING_TYPE::TIEJIANGPU))).value_or(0);
    params.att_renew = rebirthGradationOf(player);
    return params;
}

double buildFactor(Player& player) {
    return 10000.0 / double(paramsOf(player).build_speed + 10000);
}

double techFactor(Player& player) {
    return 10000.0 / double(paramsOf(player).tech_speed + 10000);
}

int64_t totalProsperity(const Player& player) {
    int64_t total = 0;
    for (const auto& [id, building] : player.state<Home>().buildings) {
        if (building.lv > 0) {
            if (const SlgBuildLvRow* row = rowOf(id, building.lv)) total += row->build_prosperity;
        }
    }
    return total;
}

void pushBuildings(Player& player, std::vector<HomeBuilding> changed) {
    player.push(cmd::HomeBuildings, {.upgrade_queue = homeOf(player).queue, .building = std::move(changed)});
}

void pushTechs(Player& player, std::vector<HomeTech> changed) {
    player.push(cmd::HomeTechs, {.tech_info = std::move(changed), .tech_queue = player.state<Technologies>().queue});
}

void pushResources(Player& player, const std::vector<int>& ids) {
    s2c_home_resources push;
    for (const int id : ids) push.resource.push_back({id, homeOf(player).resources[id]});
    player.push(cmd::HomeResources, push);
}

/// Takes the points that have come back since the last loss off what is missing, keeping the minute under way.
void foldRecovery(Home& home, int64_t now) {
    const int64_t regained = std::max<int64_t>(now - home.lastRecovery, 0) / 60;
    if (regained >= home.reduceProsperity) {
        home.reduceProsperity = 0;
        home.lastRecovery = now;
    } else {
        home.reduceProsperity -= regained;
        home.lastRecovery += regained * 60;
    }
}

void pushProsperity(Player& player) {
    const Home& home = homeOf(player);
    player.push(cmd::HomeProsperity, {home.reduceProsperity, totalProsperity(player), home.lastRecovery});
}

s2c_home_newer_pray prayerOf(Player& player) {
    s2c_home_newer_pray prayer;
    if (prays(player, player.world.now())) {
        for (const auto& [resource, perHour] : kPrayerPerHour) prayer.info.push_back({toInt(resource), perHour});
    }
    return prayer;
}

/// Stores what each producer has made up to a time at the rate that held until then, so that a new rate counts
/// from there; gives the buildings changed.
std::vector<HomeBuilding> settleOutputs(Player& player, int64_t at, bool praying) {
    std::vector<HomeBuilding> changed;
    for (auto& [id, building] : homeOf(player).buildings) {
        if (building.lv == 0 || building.since == 0 || building.since >= at) continue;
        building.had = accrued(player, id, at, praying);
        building.since = at;
        changed.push_back(recordOf(player, id));
    }
    return changed;
}

/// Every change to what a producer makes an hour passes here: a building's level or activation, a technology, the
/// newcomer's prayer beginning or ending, the cave falling into ruin or bought back. The prayer's share is a part of
/// what the active producers make together, so one producer's change moves the others' rates too. Each producer's
/// output is first stored at the rate that held until the change's moment, `at` (a prayer that has run out by then up
/// to its end, with its share), then the change is made, and the client hears the buildings that moved and the queue
/// when it moved (31003), the prayer when it changed (31005) and the new rates (31025), so that what it counts is what
/// a collect hands over. A change is made at the moment it happened, which is now unless the home is catching up.
void changeProduction(Player& player, int64_t at, FunctionRef<void()> change) {
    Home& home = homeOf(player);
    NewcomerPrayer& prayer = player.state<NewcomerPrayer>();
    const int64_t prayedUntil = prayer.until;
    std::set<int> moved;
    const auto note = [&moved](const std::vector<HomeBuilding>& settled) {
        for (const HomeBuilding& each : settled) moved.insert(each.id);
    };
    if (prayer.until > 0 && at >= prayer.until) {
        note(settleOutputs(player, prayer.until, true));
        prayer.until = 0;
    }
    note(settleOutputs(player, at, prays(player, at)));
    const std::map<int, StoredBuilding> before = home.buildings;
    const std::vector<HomeQueueItem> queued = home.queue;
    change();
    for (const auto& [id, building] : home.buildings) {
        const auto was = before.find(id);
        if (was == before.end() || was->second.lv != building.lv || was->second.had != building.had ||
            was->second.since != building.since) {
            moved.insert(id);
        }
    }
    const auto sameItem = [](const HomeQueueItem& a, const HomeQueueItem& b) {
        return a.id == b.id && a.complete_time == b.complete_time && a.total_time == b.total_time;
    };
    std::vector<HomeBuilding> records;
    for (const int id : moved) records.push_back(recordOf(player, id));
    if (!records.empty() || !std::ranges::equal(queued, home.queue, sameItem)) {
        pushBuildings(player, std::move(records));
    }
    if (prayer.until != prayedUntil) player.push(cmd::HomeNewerPray, prayerOf(player));
    player.push(cmd::WorldParams, paramsOf(player));
}

void changeProduction(Player& player, FunctionRef<void()> change) {
    changeProduction(player, player.world.now(), change);
}

/// Items of a queue that may wait beside those that run.
size_t queueRoom(Player& player, int vipSub) {
    return size_t(findPrvgeCount(vipOf(player), VipPerk::kHome, vipSub) + 1);
}

/// Starts waiting items while fewer than the running limit run.
bool startWaiting(std::vector<HomeQueueItem>& queue, size_t running, int64_t now) {
    bool started = false;
    size_t runningNow = std::ranges::count_if(queue, [](const HomeQueueItem& item) { return item.complete_time > 0; });
    for (HomeQueueItem& item : queue) {
        if (runningNow >= running) break;
        if (item.complete_time != 0) continue;
        item.complete_time = now + item.total_time;
        ++runningNow;
        started = true;
    }
    return started;
}

size_t buildingsRunning(Player& player) {
    return size_t(std::min<int64_t>(1 + paramsOf(player).build_queue, kMostRunning));
}

size_t techsRunning(Player& player) {
    return size_t(std::min<int64_t>(1 + paramsOf(player).tech_queue, kMostRunning));
}

/// What follows a building's or a technology's new level.
enum class Rose { Building, Tech };

/// The rest of a new level, once `changeProduction` has told the buildings and the rates.
void afterLevelChange(Player& player, Rose what = Rose::Building) {
    // A building's level counts in the full prosperity.
    if (what == Rose::Building) pushProsperity(player);
    openFreeTrainingSlots(player);
    // The soldiers' level counts in the troops' power.
    pushChangedTroops(player);
}

/// Tells the client the studies whose level changed, with the queue, and what follows their new levels: a level
/// reached in the queue and one granted alike, so that the study's screens show it without a new login.
void tellStudies(Player& player, std::vector<HomeTech> changed, bool queueMoved) {
    const bool levels = !changed.empty();
    if (levels || queueMoved) pushTechs(player, std::move(changed));
    if (levels) afterLevelChange(player, Rose::Tech);
}

/// Raises a building a level, inside `changeProduction`, which has stored its output so far.
void raise(Player& player, int id) {
    StoredBuilding& building = homeOf(player).buildings[id];
    building.lv = std::min(building.lv + 1, kTopLevel);
    player.announce(BuildingRaised{id, building.lv});
}

std::vector<HomeQueueItem>::iterator itemIn(std::vector<HomeQueueItem>& queue, int id) {
    return std::ranges::find(queue, id, &HomeQueueItem::id);
}

int64_t diamondsForSeconds(int64_t seconds) {
    const auto unit = systemParam<int64_t>(kSecondsPerDiamond);
    return seconds <= 0 || unit <= 0 ? 0 : (seconds + unit - 1) / unit;
}

int64_t diamondsForResources(Player& player, const AttrList& costs) {
    int64_t diamonds = 0;
    for (const auto& pair : systemParam<std::vector<std::vector<int64_t>>>(kDiamondsPerResource)) {
        if (pair.size() < 2 || pair[1] <= 0) continue;
        for (const AttrTriple& cost : costs) {
            if (cost.subtype != pair[0]) continue;
            const int64_t missing = cost.num - homeOf(player).resources[cost.subtype];
            if (missing > 0) diamonds += (missing + pair[1] - 1) / pair[1];
        }
    }
    return diamonds;
}

/// The seconds that a cost list of diamonds and speed-up items buys off a running item.
int64_t chargeSpeedUp(Player& player, const AttrList& cost, int itemsParam) {
    int64_t seconds = 0;
    std::map<int, int64_t> minutesOf;
    for (const auto& pair : systemParam<std::vector<std::vector<int64_t>>>(itemsParam)) {
        if (pair.size() >= 2) minutesOf[int(pair[0])] = pair[1];
    }
    for (const AttrTriple& each : cost) {
        require(each.num > 0);
        if (each.type == E_ROLE_ATTR_TYPE::TOOL) {
            require(minutesOf.contains(each.subtype));
            addToHeld(seconds, timesCount(minutesOf[each.subtype] * 60, each.num, ResultCode::Failed),
                      ResultCode::Failed);
        } else {
            // Gold draws on diamonds too, so the client may name either.
            require(each.type == E_ROLE_ATTR_TYPE::ASSETS &&
                    (each.subtype == toInt(E_CURRENCY_ATTR::GOLD_AND_DIAMOND) ||
                     each.subtype == toInt(E_CURRENCY_ATTR::GOLD)));
            addToHeld(seconds, timesCount(systemParam<int64_t>(kSecondsPerDiamond), each.num, ResultCode::Failed),
                      ResultCode::Failed);
        }
    }
    player.charge(cost, E_SOURCE::INIT);
    return seconds;
}

bool conditionsMet(Player& player, const AttrList& conditions, const std::vector<LevelNeed>& buildings) {
    for (const AttrTriple& condition : conditions) {
        if (player.holds(condition) < condition.num) return false;
    }
    return std::ranges::all_of(buildings, [&](const LevelNeed& need) { return typeLevel(player, need.id) >= need.lv; });
}

// ---- Buildings

void buildingOpt(Player& p, int id, int opt, const AttrList& cost) {
    bringUpToDate(p);
    Home& home = homeOf(p);
    require(home.buildings.contains(id), code::NoSuchBuilding);
    StoredBuilding& building = home.buildings[id];
    const int64_t now = p.world.now();
    const int64_t freeTime = paramsOf(p).build_free;
    bool rose = false;
    switch (E_BUILDING_OPT(opt)) {
        case E_BUILDING_OPT::UPGRADE: {
            require(building.lv > 0, code::NotActive);
            require(building.lv < kTopLevel, code::TopLevel);
            require(itemIn(home.queue, id) == home.queue.end(), code::QueueFull);
            require(home.queue.size() < queueRoom(p, VipPerk::kBuildingQueues), code::QueueFull);
            const SlgBuildLvRow& row = *rowOf(id, building.lv);
            require(conditionsMet(p, row.up_condition, row.up_need_builds), code::Unmet);
            p.charge(row.up_need_reource);
            const int64_t seconds = HomeRules::scaledSeconds(row.need_time, buildFactor(p));
            home.queue.push_back({id, 0, seconds});
            startWaiting(home.queue, buildingsRunning(p), now);
            break;
        }
        case E_BUILDING_OPT::UPGRADE_FINISH: {
            require(building.lv > 0, code::NotActive);
            require(building.lv < kTopLevel, code::TopLevel);
            require(itemIn(home.queue, id) == home.queue.end(), code::QueueFull);
            const SlgBuildLvRow& row = *rowOf(id, building.lv);
            require(conditionsMet(p, row.up_condition, row.up_need_builds), code::Unmet);
            const int64_t seconds = HomeRules::scaledSeconds(row.need_time, buildFactor(p));
            const int64_t diamonds = diamondsForResources(p, row.up_need_reource) +
                                     diamondsForSeconds(std::max<int64_t>(seconds - freeTime, 0));
            for (const AttrTriple& each : row.up_need_reource) p.chargeUpTo(each, each.num);
            if (diamonds > 0) p.charge({{E_CURRENCY_ATTR::GOLD_AND_DIAMOND, diamonds}});
            changeProduction(p, [&] { raise(p, id); });
            rose = true;
            pushResources(p, {1, 2, 3, 4});
            break;
        }
        case E_BUILDING_OPT::FINISH:
        case E_BUILDING_OPT::SPEED_UP: {
            const auto item = itemIn(home.queue, id);
            require(item != home.queue.end() && item->complete_time > 0, code::NotInQueue);
            if (!cost.empty()) item->complete_time -= chargeSpeedUp(p, cost, kBuildingSpeedUps);
            // A raise whose rest fits into the free time finishes, as its menus offer it, whichever of the two asks.
            if (!HomeRules::finishesFree(item->complete_time, now, freeTime)) {
                require(!cost.empty(), code::NotDue);
                break;
            }
            changeProduction(p, [&] {
                home.queue.erase(item);
                raise(p, id);
                startWaiting(home.queue, buildingsRunning(p), now);
            });
            rose = true;
            break;
        }
        case E_BUILDING_OPT::CANCEL: {
            const auto item = itemIn(home.queue, id);
            require(item != home.queue.end(), code::NotInQueue);
            home.queue.erase(item);
            // What the level cost comes back.
            p.grant(rowOf(id, building.lv)->up_need_reource);
            startWaiting(home.queue, buildingsRunning(p), now);
            break;
        }
        case E_BUILDING_OPT::ACTIVE: {
            require(building.lv == 0, code::AlreadyActive);
            const GameSystemRow& function = GameSystemConfig.at(SlgBuildOpenConfig.at(id).func_id);
            for (const AttrTriple& condition : function.condition) {
                require(p.holds(condition) >= condition.num, code::Unmet);
            }
            // Jade is paid as far as it goes; the building opens once the price is met.
            for (const AttrTriple& price : function.active_cost) {
                building.had += p.chargeUpTo(price, price.num - building.had);
                if (building.had < price.num) break;
            }
            const int64_t price = function.active_cost.empty() ? 0 : function.active_cost.front().num;
            if (building.had >= price) {
                changeProduction(p, [&] { activate(p, building, id); });
                rose = true;
                openFunction(p, function.id);
            }
            break;
        }
        default: refuse(ResultCode::Failed);
    }
    if (rose) {
        afterLevelChange(p);
    } else {
        pushBuildings(p, {recordOf(p, id)});
    }
}

// ---- Techs

void techOpt(Player& p, int tech, int opt, const AttrList& cost) {
    bringUpToDate(p);
    Technologies& techs = p.state<Technologies>();
    const int level = techs.levelByKind.contains(tech) ? techs.levelByKind[tech] : 0;
    const SlgTechLvRow* row = SlgTechLvConfig.find(SlgTechLvRow::idOf(tech, level));
    require(row != nullptr, code::NoSuchBuilding);
    require(mayUseFunction(p, techTreeSystem(row->type)), ResultCode::NotOpen);
    const int64_t now = p.world.now();
    const int64_t freeTime = paramsOf(p).tech_free;
    bool rose = false;
    switch (E_BUILDING_OPT(opt)) {
        case E_BUILDING_OPT::UPGRADE: {
            require(level < kTopLevel && SlgTechLvConfig.find(SlgTechLvRow::idOf(tech, level + 1)), code::TopLevel);
            require(itemIn(techs.queue, tech) == techs.queue.end(), code::QueueFull);
            require(tech != kSoldierTech || level == 0 || !anyTroopOut(p), code::TroopsOut);
            require(techs.queue.size() < queueRoom(p, VipPerk::kTechQueues), code::QueueFull);
            require(conditionsMet(p, row->up_condition, row->up_need_builds), code::Unmet);
            for (const LevelNeed& need : row->up_need_tech) {
                require(techLevelOf(p, {E_ROLE_ATTR_TYPE::SLG_TECH, need.id}) >= need.lv, code::Unmet);
            }
            p.charge(row->up_need_reource);
            techs.queue.push_back({tech, 0, HomeRules::scaledSeconds(row->need_time, techFactor(p))});
            startWaiting(techs.queue, techsRunning(p), now);
            break;
        }
        case E_BUILDING_OPT::FINISH:
        case E_BUILDING_OPT::SPEED_UP: {
            const auto item = itemIn(techs.queue, tech);
            require(item != techs.queue.end() && item->complete_time > 0, code::NotInQueue);
            if (!cost.empty()) item->complete_time -= chargeSpeedUp(p, cost, kTechSpeedUps);
            // The tree's nodes finish a study whose rest fits into the free time.
            if (!HomeRules::finishesFree(item->complete_time, now, freeTime)) {
                require(!cost.empty(), code::NotDue);
                break;
            }
            // A resource's technology changes its producers' rate, and the queues' may let more of either run.
            changeProduction(p, [&] {
                techs.levelByKind[tech] = level + 1;
                techs.queue.erase(item);
                startWaiting(homeOf(p).queue, buildingsRunning(p), now);
                startWaiting(techs.queue, techsRunning(p), now);
            });
            rose = true;
            break;
        }
        case E_BUILDING_OPT::CANCEL: {
            const auto item = itemIn(techs.queue, tech);
            require(item != techs.queue.end(), code::NotInQueue);
            techs.queue.erase(item);
            p.grant(row->up_need_reource);
            startWaiting(techs.queue, techsRunning(p), now);
            break;
        }
        default: refuse(ResultCode::Failed);
    }
    std::vector<HomeTech> changed;
    if (rose) changed.push_back({tech, techs.levelByKind[tech]});
    tellStudies(p, std::move(changed), true);
}

void changeTechLevels(Player& player, const AttrList& changes, E_SOURCE /*source*/) {
    bringUpToDate(player);
    Technologies& techs = player.state<Technologies>();
    std::map<int, int> before;
    for (const AttrTriple& change : changes) before.emplace(change.subtype, int(techLevelOf(player, change)));
    bool studies = false;
    changeProduction(player, [&] {
        for (const AttrTriple& change : changes) {
            techs.levelByKind[change.subtype] = int(std::max<int64_t>(techLevelOf(player, change) + change.num, 0));
        }
        // A technology may let more of either queue run, from the moment it is granted.
        startWaiting(homeOf(player).queue, buildingsRunning(player), player.world.now());
        studies = startWaiting(techs.queue, techsRunning(player), player.world.now());
    });
    std::vector<HomeTech> changed;
    for (const auto& [tech, was] : before) {
        if (techs.levelByKind[tech] != was) changed.push_back({tech, techs.levelByKind[tech]});
    }
    tellStudies(player, std::move(changed), studies);
}

void changeLevels(Player& player, const AttrList& changes, E_SOURCE /*source*/) {
    bringUpToDate(player);
    Home& home = homeOf(player);
    changeProduction(player, [&] {
        for (const AttrTriple& change : changes) {
            const int id = firstOf(home, change.subtype);
            StoredBuilding& building = home.buildings[id];
            const int level = int(std::clamp<int64_t>(building.lv + change.num, 0, kTopLevel));
            if (building.lv == 0 && level > 0) activate(player, building, id);
            building.lv = level;
            if (level > 0 && isProducer(id) && building.since == 0) building.since = player.world.now();
        }
    });
    afterLevelChange(player);
}

int64_t amountOf(const Player& player, const AttrTriple& resource) {
    return readAt(player.state<Home>().resources, resource.subtype);
}

void changeResources(Player& player, const AttrList& changes, E_SOURCE /*source*/) {
    std::vector<int> ids;
    for (const AttrTriple& change : changes) {
        addToHeld(homeOf(player).resources[change.subtype], change.num, ResultCode::LacksMaterials);
        ids.push_back(change.subtype);
    }
    pushResources(player, ids);
}

/// The first moment by `until` at which something of the home is due: an item of either queue that ends, or the
/// prayer's end; 0 when nothing is.
int64_t nextDue(Player& player, int64_t until) {
    int64_t first = 0;
    const auto consider = [&](int64_t at) {
        if (at > 0 && at <= until && (first == 0 || at < first)) first = at;
    };
    for (const HomeQueueItem& item : homeOf(player).queue) consider(item.complete_time);
    for (const HomeQueueItem& item : player.state<Technologies>().queue) consider(item.complete_time);
    consider(player.state<NewcomerPrayer>().until);
    return first;
}

/// Makes what falls due at one moment: the producers are stored at the rates that held until then, the items of both
/// queues that end then rise, and what waits behind them starts then, as far as the running limits that the new
/// levels give allow.
void makeDue(Player& player, int64_t at) {
    Home& home = homeOf(player);
    Technologies& techs = player.state<Technologies>();
    const auto due = [at](const HomeQueueItem& item) { return item.complete_time > 0 && item.complete_time <= at; };
    const bool built = std::ranges::any_of(home.queue, due);
    std::vector<HomeTech> learnt;
    bool studies = false;
    changeProduction(player, at, [&] {
        std::vector<int> raised;
        for (const HomeQueueItem& item : home.queue) {
            if (due(item)) raised.push_back(item.id);
        }
        std::erase_if(home.queue, due);
        for (const int id : raised) raise(player, id);
        for (const HomeQueueItem& item : techs.queue) {
            if (due(item)) learnt.push_back({item.id, ++techs.levelByKind[item.id]});
        }
        std::erase_if(techs.queue, due);
        // A technology may let more of either queue run.
        startWaiting(home.queue, buildingsRunning(player), at);
        studies = startWaiting(techs.queue, techsRunning(player), at);
    });
    if (built) afterLevelChange(player);
    tellStudies(player, std::move(learnt), studies);
}

/// Brings the home up to now as if the clock had been watched every second: what fell due since it was last brought
/// up to date is made in the order it fell due, each at its own moment, and the items that this starts are made in
/// their turn when they end by now. The player need not be online.
void bringUpToDate(Player& player) {
    const int64_t now = player.world.now();
    while (const int64_t at = nextDue(player, now)) makeDue(player, at);
    // Room that a change of the limits made outside the queues, by a technology granted.
    if (startWaiting(homeOf(player).queue, buildingsRunning(player), now)) pushBuildings(player, {});
    Technologies& techs = player.state<Technologies>();
    if (startWaiting(techs.queue, techsRunning(player), now)) pushTechs(player, {});
}

s2c_home_info infoOf(Player& p) {
    Home& home = homeOf(p);
    s2c_home_info info{.building = buildingsOf(p),
                       .tech_info = techsOf(p),
                       .upgrade_queue = home.queue,
                       .tech_queue = p.state<Technologies>().queue};
    for (const auto resource : {SPRING, LEAF, GRASS, CRYSTAL}) {
        info.resource.push_back({toInt(resource), home.resources[toInt(resource)]});
    }
    info.reduce_prosperity = home.reduceProsperity;
    info.ttl_prosperity = totalProsperity(p);
    info.last_recover_time = home.lastRecovery;
    info.safe_time = home.safeTime;
    info.soldier_num = home.soldiers;
    info.conveger = trainingSlotsOf(p);
    return info;
}

void seed(Player& player) {
    Home& home = homeOf(player);
    const int64_t now = player.world.now();
    if (player.profile() == Profile::New || player.profile() == Profile::Novice) {
        if (player.profile() == Profile::New) {
            // A new castle holds what its first level can, so that its first troops march with soldiers.
            home.soldiers = soldierCapacity(1);
            player.state<NewcomerPrayer>().until = player.account().createdAt + kPrayerSeconds;
        }
        return player.grant({{SPRING, 3'000}, {LEAF, 3'000}});
    }
    // A base in the middle of the game: the first of each producing type active, the others locked,
    // running upgrades and a waiting one, a tech in study, soldiers and a protection.
    home.buildings[11].lv = kMidGameCaveLevel;
    for (const auto& [id, level] :
         std::map<int, int>{{21, 6}, {31, 6}, {81, 7}, {91, 5}, {41, 6}, {42, 4}, {51, 6}, {52, 3}, {61, 5}, {71, 4}}) {
        StoredBuilding& building = home.buildings[id];
        building.lv = level;
        if (isProducer(id)) {
            building.since = now - 3'600;
            building.had = 200;
        }
    }
    home.queue = {{21, now + 1'200, 1'800}, {31, now + 1'800, 2'400}, {81, 0, 3'000}};
    // The stories that show the cave and the rank building have been told.
    pushCompletedStory(player, kStoryShowsCave);
    pushCompletedStory(player, kStoryShowsRank);
    home.soldiers = 4'000;
    home.safeTime = now + 2 * 3'600;
    home.reduceProsperity = 30;
    home.lastRecovery = now;
    Technologies& techs = player.state<Technologies>();
    techs.levelByKind = {{1, 1}, {2, 1}, {12, 2}, {101, 3}};
    techs.queue = {{3, now + 900, 1'500}};
    player.grant({{SPRING, 128'400}, {LEAF, 176'200}, {GRASS, 84'600}, {CRYSTAL, 42'800}});
    player.grant({AttrTriple::item(10212, 6), AttrTriple::item(10213, 2), AttrTriple::item(10216, 4),
                  AttrTriple::item(10227, 3), AttrTriple::item(10250, 5)});
}

}  // namespace

bool isProducer(int buildingId) {
    return E_BUILDING_OUTPUT_MAP(E_BUILDING_TYPE(buildingTypeOf(buildingId))).has_value();
}

s2c_slg_params worldParamsOf(const Player& player) {
    return paramsOf(player);
}

Prosperity prosperityOf(const Player& player) {
    return prosperityAt(player, player.world.now());
}

Prosperity prosperityAt(const Player& player, int64_t at) {
    const Home& home = player.state<Home>();
    const int64_t total = totalProsperity(player);
    const int64_t regained = std::max<int64_t>(at - home.lastRecovery, 0) / 60;
    return {total, std::clamp<int64_t>(home.reduceProsperity - regained, 0, total)};
}

// A ruined cave makes at half rate, so a loss or a buy-back changes the producers' rates from now on.
int64_t loseProsperity(Player& player, int64_t points) {
    bringUpToDate(player);
    Home& home = homeOf(player);
    int64_t lost = 0;
    changeProduction(player, [&] {
        foldRecovery(home, player.world.now());
        const int64_t before = home.reduceProsperity;
        home.reduceProsperity = std::clamp<int64_t>(before + points, 0, totalProsperity(player));
        lost = home.reduceProsperity - before;
    });
    pushProsperity(player);
    return lost;
}

int64_t restoreProsperity(Player& player) {
    bringUpToDate(player);
    Home& home = homeOf(player);
    const int64_t restored = prosperityOf(player).lost;
    changeProduction(player, [&] {
        home.reduceProsperity = 0;
        home.lastRecovery = player.world.now();
    });
    pushProsperity(player);
    return restored;
}

bool inNewcomerProtection(Player& player) {
    return HomeRules::inNewcomerProtection(typeLevel(player, toInt(E_BUILDING_TYPE::DONGFU)));
}

bool isProtected(Player& player) {
    return homeOf(player).safeTime > player.world.now() || inNewcomerProtection(player);
}

int64_t nextCastleChange(Player& player) {
    const Home& home = homeOf(player);
    const int64_t now = player.world.now();
    int64_t next = home.safeTime > now ? home.safeTime : 0;
    if (prosperityOf(player).lost > 0) {
        const int64_t regained = std::max<int64_t>(now - home.lastRecovery, 0) / 60;
        const int64_t point = home.lastRecovery + 60 * (regained + 1);
        if (next == 0 || point < next) next = point;
    }
    return next;
}

bool endProtection(Player& player) {
    Home& home = homeOf(player);
    const int64_t now = player.world.now();
    if (home.safeTime <= now) return false;
    home.safeTime = now;
    player.push(cmd::HomeSafeTime, {home.safeTime});
    return true;
}

void grantNewcomerPrayer(Player& player, int64_t until) {
    bringUpToDate(player);
    changeProduction(player, [&] { player.state<NewcomerPrayer>().until = until; });
}

int64_t homeSoldiersOf(Player& player) {
    return homeOf(player).soldiers;
}

int64_t takeHomeSoldiers(Player& player, int64_t wanted) {
    Home& home = homeOf(player);
    const int64_t taken = std::clamp<int64_t>(wanted, 0, home.soldiers);
    if (taken == 0) return 0;
    home.soldiers -= taken;
    player.push(cmd::HomeSoldiers, {home.soldiers, paramsOf(player).soldier_lv});
    return taken;
}

int64_t giveHomeSoldiers(Player& player, int64_t wanted) {
    Home& home = homeOf(player);
    const int64_t room = std::max<int64_t>(paramsOf(player).soldier_max - home.soldiers, 0);
    const int64_t given = std::clamp<int64_t>(wanted, 0, room);
    if (given == 0) return 0;
    home.soldiers += given;
    player.push(cmd::HomeSoldiers, {home.soldiers, paramsOf(player).soldier_lv});
    return given;
}

FEATURE(Home) {
    keeps(E_ROLE_ATTR_TYPE::BUILDING, {.holds = levelOf, .change = changeLevels});
    keeps(E_ROLE_ATTR_TYPE::RESOURCE, {.holds = amountOf, .change = changeResources});
    keeps(E_ROLE_ATTR_TYPE::SLG_TECH, {.holds = techLevelOf, .change = changeTechLevels});
    onSeed(seed);
    // A function opened by the server or through the function service raises its plot, and the client hears of it
    // at once rather than at its next full request.
    const auto follow = [](Player& p) {
        Home& home = homeOf(p);
        if (duePlots(p, home).empty()) return;
        changeProduction(p, [&] {
            for (const int id : duePlots(p, home)) activate(p, home.buildings[id], id);
        });
        afterLevelChange(p);
    };
    onEvent<FunctionActivated>([follow](Player& p, const FunctionActivated&) { follow(p); });
    onEvent<FunctionOpened>([follow](Player& p, const FunctionOpened&) { follow(p); });
    onEvent<CardQuery>([](const Player& p, const CardQuery& query) {
        query.card.castle_lv = typeLevel(p, toInt(E_BUILDING_TYPE::DONGFU));
        const Prosperity prosperity = prosperityOf(p);
        query.card.ttl_prosperity = prosperity.total;
        query.card.reduce_prosperity = prosperity.lost;
    });
    // The client keeps the last prayer it heard across a logout, so every login says what holds now.
    // The free speed-up time follows the VIP level.
    onEvent<VipChanged>([](Player& p, const VipChanged&) {
        if (p.isOnline()) p.push(cmd::WorldParams, paramsOf(p));
    });
    onLogin([](Player& p) {
        bringUpToDate(p);
        p.push(cmd::HomeNewerPray, prayerOf(p));
    });
    // The home moves whether or not its player is online: each home is brought up to date on the second that an item
    // of its queues or its prayer ends, and whenever its records changed, which may make room in a queue.
    onSecond([](World& world) {
        world.forEachDue("Home", [](Player& p) {
            bringUpToDate(p);
            return nextDue(p, std::numeric_limits<int64_t>::max());
        });
    });

    on(cmd::WorldParams, [](Player& p) {
        bringUpToDate(p);
        return paramsOf(p);
    });
    on(cmd::HomeInfo, [](Player& p) {
        bringUpToDate(p);
        return infoOf(p);
    });
    on(cmd::HomeBuildings, [](Player& p) {
        bringUpToDate(p);
        return s2c_home_buildings{.upgrade_queue = homeOf(p).queue, .building = buildingsOf(p)};
    });
    on(cmd::HomeTechs, [](Player& p) {
        bringUpToDate(p);
        return s2c_home_techs{.tech_info = techsOf(p), .tech_queue = p.state<Technologies>().queue};
    });
    on(cmd::HomeBuildingOpt, [](Player& p, int id, int opt, const AttrList& cost) { buildingOpt(p, id, opt, cost); });
    on(cmd::HomeTechOpt, [](Player& p, int tech, int opt, const AttrList& cost) { techOpt(p, tech, opt, cost); });
    on(cmd::HomeCollect, [](Player& p, int type, int number) {
        // One building of the type, or with 0 all its nine.
        require(type >= toInt(E_BUILDING_TYPE::DONGFU) && type <= toInt(E_BUILDING_TYPE::JULINGTAI) && number >= 0 &&
                    number <= 9,
                code::NothingToCollect);
        bringUpToDate(p);
        Home& home = homeOf(p);
        std::vector<HomeBuilding> changed;
        std::vector<int> resources;
        const int64_t now = p.world.now();
        for (int n = number == 0 ? 1 : number; n <= (number == 0 ? 9 : number); ++n) {
            const int id = buildingIdOf(type, n);
            if (!home.buildings.contains(id) || !isProducer(id) || home.buildings[id].lv == 0) continue;
            const int64_t amount = accrued(p, id);
            const int resource = int(rowOf(id, home.buildings[id].lv)->limitsOf(OUTPUT).front().subtype);
            const int64_t room =
                std::max<int64_t>(paramsOf(p).res_max[size_t(resource) - 1].value - home.resources[resource], 0);
            const int64_t taken = std::min(amount, room);
            if (taken <= 0) continue;
            home.resources[resource] += taken;
            home.buildings[id].had = amount - taken;
            home.buildings[id].since = now;
            changed.push_back(recordOf(p, id));
            resources.push_back(resource);
        }
        require(!changed.empty(), code::NothingToCollect);
        pushResources(p, resources);
        pushBuildings(p, changed);
    });
    on(cmd::HomeMakeSoldier, kSoldierSystem, [](Player& p, int64_t count) {
        require(count > 0);
        bringUpToDate(p);
        Home& home = homeOf(p);
        const s2c_slg_params params = paramsOf(p);
        require(count <= params.soldier_max - home.soldiers, code::TooManySoldiers);
        AttrList cost = SlgSoldierConfig.at(params.soldier_lv).need_reource;
        for (AttrTriple& each : cost) each.num = timesCount(each.num, count, ResultCode::Failed);
        p.charge(cost);
        home.soldiers += count;
        p.push(cmd::HomeSoldiers, {home.soldiers, params.soldier_lv});
    });
    on(cmd::HomeTurnSafe, kProtectionSystem, [](Player& p, int64_t hours) {
        const Value choices = SystemParamConfig.at(kProtections).value;
        std::optional<int64_t> fatigue;
        for (const auto& choice : fromValue<std::vector<Value>>(choices)) {
            const auto row = fromValue<std::vector<Value>>(choice);
            if (row.size() >= 2 && fromValue<int64_t>(row[0]) == hours) fatigue = fromValue<int64_t>(row[1]);
        }
        require(fatigue.has_value(), code::NoSuchProtection);
        bringUpToDate(p);
        // Fatigue rises as far as its cap; each point beyond it is paid at the price of parameter 211.
        const AttrTriple freshness{E_ROLE_ATTR_TYPE::RECOVER, toInt(E_ROLE_RECOVER_ATTR::FATIGUE), *fatigue};
        const int64_t room = std::max<int64_t>(p.holds(freshness), 0);
        const int64_t over = std::max<int64_t>(*fatigue - room, 0);
        if (over > 0) {
            const std::optional<AttrTriple> price = HomeRules::overCapCost(over);
            require(price.has_value(), code::NoSuchProtection);
            p.charge({*price});
        }
        if (*fatigue - over > 0) p.charge({{freshness.type, freshness.subtype, *fatigue - over}});
        Home& home = homeOf(p);
        home.safeTime = std::max(home.safeTime, p.world.now()) + hours * 3'600;
        p.push(cmd::HomeSafeTime, {home.safeTime});
    });
}

}  // namespace server
