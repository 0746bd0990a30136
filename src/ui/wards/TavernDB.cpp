#include "ui/wards/TavernDB.h"

#include "Game.h"
#include "lib/TimeEx.h"
#include "types/GlobalEvent.h"
#include "ui/attendant/AttendantDB.h"

GAME_MODULE(TavernDB)

namespace {

/// The atlas shows the gradations from 1 to this.
constexpr int kLastAtlasGradation = 4;
/// The time of the free draw of a pool that the server has not mentioned.
constexpr int64_t kLongAgo = 1;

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
    for (const auto& [pool, time] : data.free_refresh_time) refreshTimes_[pool] = time;
    Game.dispatchCustomEvent(GlobalEvent::WARDS_LEFT_TIME_UPDATE);
    for (const rec_ld_num& counts : data.ld_num) draws_[counts.pool] = counts;
    combinations_.clear();
    updateAtlas({data.atlas, data.single_atlas});
}

void TavernDB::updateAtlas(const s2c_atlas_update& update) {
    for (const rec_atlas& entry : update.ids) combinations_[entry.id] = entry;
    singleTaken_.clear();
    for (const rec_single_atlas& entry : update.sids) singleTaken_.insert(entry.id);
}

double TavernDB::getRefreshTime(int pool) const {
    return double(entryOr(refreshTimes_, pool, kLongAgo)) - TimeUtil.getCurTimeStamp();
}

int TavernDB::getLdGoldDrawCount(int pool) const {
    return draws(pool).gold_draw_one;
}

int TavernDB::getDivtTimesByType(int pool) const {
    return draws(pool).draw_num;
}

int TavernDB::getSingleAtlasCanGetNum(int tid) const {
    return Game.attendantDB->isHaveAttendant(tid) ? !singleAtalsHasGain(tid) : Game.attendantDB->canCompose(tid);
}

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
    for (const int id : AttCombineAtlasConfig.getIds()) list.push_back(getCombiDataById(id));
    return list;
}

CombiAtlasData TavernDB::getCombiDataById(int id) const {
    const AttCombineAtlasRow& row = AttCombineAtlasConfig.get(id);
    const rec_atlas entry = combination(id);
    return {id, entry.process, entry.state, row.combine, row.title_desc, row.attrs_per, row.attrs};
}

int TavernDB::getCombiUngetNum() const {
    return int(std::ranges::count_if(combinations_, [this](const auto& entry) { return isCombiCanGet(entry.first); }));
}

rec_atlas TavernDB::combination(int id) const {
    return entryOr(combinations_, id, {.id = id});
}

rec_ld_num TavernDB::draws(int pool) const {
    return entryOr(draws_, pool, {.pool = pool});
}
