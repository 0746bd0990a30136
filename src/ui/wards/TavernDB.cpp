/*
 * Holds what the server said about the draw pools and the atlas, and answers the views by joining
 * it with the config tables and other game modules. initTavernData and updateAtlas fill the
 * containers, and the getters read them without changing them. Pools and combinations the server
 * has not mentioned get fallback values. Lists, costs and red dot numbers are worked out anew at
 * each call, so they follow changes in items, activities and rank.
 */
#include "ui/wards/TavernDB.h"

#include "Game.h"
#include "config/ActivityContentConfig.h"
#include "config/BaseAttendantConfig.h"
#include "config/DhConfig.h"
#include "config/LuckPoolConfig.h"
#include "data/GameSystemCom.h"
#include "engine/core/Saturating.h"
#include "lib/TimeEx.h"
#include "protocol/limits.h"
#include "types/GlobalEvent.h"
#include "ui/activity/ActivityCom.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/recharge/RechargeCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/tool/ToolDB.h"

GAME_MODULE(TavernDB)

namespace {

/// The atlas shows the gradations from 1 to this.
constexpr int kLastAtlasGradation = 4;
/// The time of the free draw of a pool that the server has not mentioned.
constexpr int64_t kLongAgo = 1;

// Uses find instead of the index operator, which would insert missing keys and does not work on a
// const map. The result is a copy.
template <class T>
T entryOr(const std::map<int, T>& entries, int key, T fallback) {
    const auto entry = entries.find(key);
    return entry == entries.end() ? fallback : entry->second;
}

}  // namespace

void TavernDB::clear() {
    refreshTimes_.clear();
    draws_.clear();
    singleTaken_.clear();
    combinations_.clear();
}

void TavernDB::initTavernData(const s2c_tavern_data& data) {
    // Times and counters are merged by pool: one that is absent from this message keeps its
    // earlier value.
    for (const auto& [pool, time] : data.free_refresh_time) refreshTimes_[pool] = time;
    // At this point the times are stored, but the counters and the atlas are not yet.
    Game.dispatchCustomEvent(GlobalEvent::WARDS_LEFT_TIME_UPDATE);
    for (const rec_ld_num& counts : data.ld_num) draws_[counts.pool] = counts;
    // Full data replace the combinations, whereas updateAtlas on its own merges them.
    combinations_.clear();
    updateAtlas({data.atlas, data.single_atlas});
}

void TavernDB::updateAtlas(const s2c_atlas_update& update) {
    for (const rec_atlas& entry : update.ids) combinations_[entry.id] = entry;
    // Combinations are merged by id, but the single entries are replaced, so an update must carry
    // all taken ids; an empty list clears them.
    singleTaken_.clear();
    for (const rec_single_atlas& entry : update.sids) singleTaken_.insert(entry.id);
}

// Zero or less means the free draw is ready. An unmentioned pool gives 1 minus the current time,
// far below zero, and so counts as ready.
double TavernDB::getRefreshTime(int pool) const {
    return double(entryOr(refreshTimes_, pool, kLongAgo)) - TimeUtil.getCurTimeStamp();
}

int TavernDB::getLdGoldDrawCount(int pool) const {
    return draws(pool).gold_draw_one;
}

int TavernDB::getDivtTimesByType(int pool) const {
    return draws(pool).draw_num;
}

bool TavernDB::isOpen(int pool) const {
    const LuckPoolRow& row = LuckPoolConfig.at(pool);
    return luckPoolOpen(
        row, Game.gameSystemCom->checkConditionListAndTips(row.condition, {}, false),
        [](int content) { return Game.actCom->isAcContentOpen(content); }, Game.actCom->getDB().get4pick1AttendantId());
}

LuckPoolData TavernDB::parseTavernData(int pool) const {
    const LuckPoolRow& row = LuckPoolConfig.at(pool);
    return {.id = pool,
            .condition = row.condition,
            .bg = row.bgPath(),
            .name = row.namePath(),
            .rate = row.rate,
            .is_open = isOpen(pool),
            .is_open_withAct = row.act_con_id > 0,
            .month_card_effect = row.month_effect > 0,
            .single_item_id = row.single_item_id,
            .multi_item_id = row.multi_item_id,
            .limit = row.limit,
            .draw_price = row.draw_price};
}

std::vector<LuckPoolData> TavernDB::getTavernList() const {
    std::vector<LuckPoolData> open, locked;
    for (const LuckPoolRow& row : LuckPoolConfig) {
        LuckPoolData pool = parseTavernData(row.id);
        if (pool.is_open) {
            // A closed pool is listed as locked if it has no activity; a closed activity pool is
            // left out altogether.
            open.push_back(std::move(pool));
        } else if (!pool.is_open_withAct) {
            locked.push_back(std::move(pool));
        }
    }
    // Descending on both parts: activity pools come first, then higher ids. Open pools 1 and 2
    // with activity pool 7 are ordered 7, 2, 1. The locked ones follow in config order.
    std::ranges::sort(open, [](const LuckPoolData& a, const LuckPoolData& b) {
        return std::pair(a.is_open_withAct, a.id) > std::pair(b.is_open_withAct, b.id);
    });
    open.insert(open.end(), locked.begin(), locked.end());
    return open;
}

// The draws already made, the discount and the items held all go into the cost, so a price kept
// from before a draw may be out of date.
AttrTriple TavernDB::getLotteryDrawCost(int pool, int count) const {
    return drawCostOf(LuckPoolConfig.at(pool), count, getLdGoldDrawCount(pool), Game.rcgCom->getDiscount(),
                      [](int tid) { return Game.toolDB->getToolNum(tid); });
}

int64_t TavernDB::getLotteryDrawRedByTimes(int pool, int count) const {
    const LuckPoolRow& row = LuckPoolConfig.at(pool);
    const int item = count == 1 ? row.single_item_id : row.multi_item_id;
    int64_t red = item > 0 ? Game.toolDB->getToolNum(item) : 0;
    // A due free draw adds one to the single draw alone: 3 items and a free draw give 4, while the
    // five-draw shows just its items.
    if (count == 1 && getRefreshTime(pool) <= 0) red = saturatingAdd(red, int64_t{1});
    return red;
}

int64_t TavernDB::getTavernRedNum() const {
    int64_t red = 0;
    for (const LuckPoolRow& row : LuckPoolConfig) {
        // Closed pools add nothing, even when their items are held. A pool with 4 for the single
        // draw and 2 for the five-draw adds 6.
        if (isOpen(row.id))
            red = saturatingAdd(red, getLotteryDrawRedByTimes(row.id, 1), getLotteryDrawRedByTimes(row.id, 5));
    }
    return red;
}

double TavernDB::getActLeftTime(int pool) const {
    const int content = LuckPoolConfig.at(pool).act_con_id;
    // Zero stands for a pool without an activity or with an unknown one. Once a known activity has
    // ended, the result below is negative.
    if (content <= 0 || !Game.actCom->getDB().getActContent(content)) return 0;
    const ActivityContentRow* row = ActivityContentConfig.find(content);
    if (!row) return 0;
    return double(Game.actCom->getEndTime(row->activity_id)) - TimeUtil.getCurTimeStamp();
}

const std::vector<int>& TavernDB::getDrawLimitConfig(int pool) const {
    return LuckPoolConfig.at(pool).limit;
}

int TavernDB::getOneDrawLimitCount(int pool) const {
    const std::vector<int>& limits = getDrawLimitConfig(pool);
    // A pool without a limit list is answered before drawLimitOf is asked, and the VIP level plays
    // no part in it.
    return limits.empty() ? kNoDrawLimit : drawLimitOf(LuckPoolConfig.at(pool), Game.playerDB->getVip());
}

int TavernDB::getDrawsLeft(int pool) const {
    return lackOf(getOneDrawLimitCount(pool), getLdGoldDrawCount(pool));
}

AttrList TavernDB::getDrawDropItems() const {
    AttrList items;
    // Each recruit item is listed, whether or not the player holds some.
    for (const int tid : kRecruitItems) items.push_back(AttrTriple::item(tid, Game.toolDB->getToolNum(tid)));
    return items;
}

std::vector<std::pair<int, std::vector<std::pair<int, std::vector<int>>>>> TavernDB::getAllDhAttList() const {
    const int current = Game.playerDB->getCurDHId();
    // The reversed order of the map puts the highest gradation first in the result.
    std::map<int, std::vector<std::pair<int, std::vector<int>>>, std::greater<>> byGradation;
    for (const DhRow& rank : DhConfig) {
        // Needed before front() below, which must not be called on an empty list. Such a rank also
        // skips the stop test at the end of the loop.
        if (rank.att_recruit.empty()) continue;
        // The first attendant's gradation decides the group for the whole rank.
        byGradation[BaseAttendantConfig.get(rank.att_recruit.front()).gradation].emplace_back(rank.id,
                                                                                              rank.att_recruit);
        // The test follows the insertion, so the next rank above the current one is still shown:
        // at rank 3, with recruits in every rank, the list covers 1 to 4. This relies on DhConfig
        // running in ascending order of id.
        if (rank.id > current) break;
    }
    std::vector<std::pair<int, std::vector<std::pair<int, std::vector<int>>>>> list;
    for (auto& [gradation, ranks] : byGradation) {
        std::ranges::sort(ranks, std::greater{}, &std::pair<int, std::vector<int>>::first);
        list.emplace_back(gradation, std::move(ranks));
    }
    return list;
}

// For an attendant already owned this is 1 until the atlas entry has been taken, then 0; for one
// not owned, the chance to compose it decides.
int TavernDB::getSingleAtlasCanGetNum(int tid) const {
    return Game.attendantDB->isHaveAttendant(tid) ? !singleAtalsHasGain(tid) : Game.attendantDB->canCompose(tid);
}

// Despite the name the result is 0 or 1, as the search ends at the first hit. An unknown gradation
// gives 0.
int TavernDB::getAttendantRedNumByGradation(int gradation) const {
    const std::vector<int>* tids = AttendantsByGradation.find(gradation);
    return tids && std::ranges::any_of(*tids, [this](int tid) { return getSingleAtlasCanGetNum(tid) > 0; });
}

int TavernDB::getAllSingleAtlasCanGetNum() const {
    for (int gradation = 1; gradation <= kLastAtlasGradation; ++gradation) {
        if (getAttendantRedNumByGradation(gradation) > 0) return 1;
    }
    return 0;
}

std::vector<CombiAtlasData> TavernDB::getCombiList() const {
    std::vector<CombiAtlasData> list;
    // The ids come from the config, so combinations the server has not mentioned are listed too.
    for (const int id : AttCombineAtlasConfig.getIds()) list.push_back(getCombiDataById(id));
    return list;
}

CombiAtlasData TavernDB::getCombiDataById(int id) const {
    const AttCombineAtlasRow& row = AttCombineAtlasConfig.get(id);
    const rec_atlas entry = combination(id);
    // The values are matched to the members of CombiAtlasData by position, so both orders have to
    // change together.
    return {id, entry.process, entry.state, row.combine, row.title_desc, row.attrs_per, row.attrs};
}

int TavernDB::getCombiUngetNum() const {
    // Goes through the server's entries, not the config, so an unmentioned combination is not
    // counted.
    return int(std::ranges::count_if(combinations_, [this](const auto& entry) { return isCombiCanGet(entry.first); }));
}

rec_atlas TavernDB::combination(int id) const {
    // The fallback carries the requested id, with the other members at their defaults.
    return entryOr(combinations_, id, {.id = id});
}

rec_ld_num TavernDB::draws(int pool) const {
    return entryOr(draws_, pool, {.pool = pool});
}
