/*
 * Keeps the tower run as the server last reported it and answers the views' questions about it.
 * Replies come in through the two onProtocol overloads, which replace the stored run or the lent
 * pools when the code is 0. The queries then join that state with the floor, dungeon and monster
 * tables and with the player's rank. The constructor derives the opening floors from the config
 * once, and clear leaves them alone because they do not depend on the player.
 */
#include "ui/ghostDup/GhostDupDB.h"

#include <algorithm>

#include "Game.h"
#include "config/DungeonConfig.h"
#include "config/GhostDupConfig.h"
#include "config/MonsterConfig.h"
#include "data/GameSystemCom.h"
#include "engine/core/Saturating.h"
#include "types/SystemFuncType.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/role/PlayerDB.h"
#include "ui/talisman/TalismanDB.h"

GAME_MODULE(GhostDupDB)

namespace {

constexpr int kAttendantPositions = 5;
constexpr int kTalismanSlots = 3;
constexpr std::string_view kMaleFigure = "battle/model/140/skeleton";
constexpr std::string_view kFemaleFigure = "battle/model/130/skeleton";

}  // namespace

GhostDupDB::GhostDupDB() {
    // A position's or slot's floor is the first whose count equals its number, not the first that reaches it.
    for (const GhostDupRow& floor : GhostDupConfig) {
        // try_emplace keeps the first floor met for a count, so the config has to be walked in
        // ascending floor order. Floors 1, 2 and 3 with 2, 2 and 3 positions give 2 -> 1 and 3 ->
        // 3.
        m_deploy_attendant_open_ids_list.try_emplace(floor.bat_att_num, floor.id);
        m_deploy_talisman_open_ids_list.try_emplace(floor.bat_tal_num, floor.id);
        if (floor.open_restrain == 1 && !m_deploy_halo_open_id) m_deploy_halo_open_id = floor.id;
        if (!floor.first_thru.empty()) m_first_pass_can_get_list.push_back(floor.id);
    }
    // A count that no floor has exactly still needs an entry. If the config goes from 2 positions
    // straight to 4, position 3 gets floor 1 here, and a skipped talisman slot gets 0 below.
    for (int position = 1; position <= kAttendantPositions; ++position)
        m_deploy_attendant_open_ids_list.try_emplace(position, 1);
    for (int slot = 1; slot <= kTalismanSlots; ++slot) m_deploy_talisman_open_ids_list.try_emplace(slot, 0);
}

void GhostDupDB::clear() {
    m_ori_ghost_dup_id = m_cur_ghost_dup_id = m_max_ghost_dup_id = 0;
    m_cur_state = E_GHOST_DUP_STATE::NORMAL;
    m_battle_queue.clear();
    m_own_attendant_list.clear();
    m_own_talisman_list.clear();
    m_battle_result = -1;
    m_revive_times = 0;
    m_first_pass_award_got_list.clear();
    m_total_max_dup_id = 0;
}

void GhostDupDB::onProtocol(int cmd, const s2c_ghost_dup_data& record) {
    // A refused request's record carries only its code, and no run to take.
    if (cmd != cmd::GhostDupData.id || record.code != 0 || !record.ghost_id) return;
    // The reported floor is kept beside the raised one. A 0 stays visible here, where the detail
    // view tests it to open the picker, while the current floor becomes 1 so that config lookups
    // start from the first floor.
    m_ori_ghost_dup_id = *record.ghost_id;
    m_cur_ghost_dup_id = std::max(*record.ghost_id, 1);
    m_cur_state = E_GHOST_DUP_STATE(record.state);
    // Emptied first, since a position missing from the new record would otherwise keep its former
    // occupant.
    m_battle_queue.clear();
    for (const rec_ghost_queue& place : record.bat_queue) m_battle_queue[place.pos] = place.tid;
    m_max_ghost_dup_id = record.max_ghost_id;
    m_first_pass_award_got_list = record.got_ids;
    m_revive_times = record.relived;
    m_total_max_dup_id = record.all_thru;
}

void GhostDupDB::onProtocol(int cmd, const s2c_ghost_dup_list& record) {
    // A refused pool request leaves the pool as it was.
    if (cmd != cmd::GhostDupList.id || record.code != 0) return;
    m_own_attendant_list.clear();
    // A record without the list counts as an empty pool, so the old entries go rather than stay.
    for (const rec_attendant& attendant : record.own_atts.value_or(std::vector<rec_attendant>{}))
        m_own_attendant_list.push_back(AttendantDB::parseAttendantData(attendant));
    m_own_talisman_list.clear();
    for (const TalismanWireRecord& talisman : record.own_tals.value_or(std::vector<TalismanWireRecord>{}))
        m_own_talisman_list.push_back(Game.talismanDB->parseTalismanData(talisman));
}

// A positive limit from the server wins over the player's rank. Otherwise the last floor in config
// order whose limit is met counts: limits 1, 1, 3, 5 at rank 3 give floor 3, and 0 means none is
// open.
int GhostDupDB::calculateNowOpenedMaxDupId() const {
    if (m_max_ghost_dup_id > 0) return m_max_ghost_dup_id;
    const int rank = Game.playerDB->getCurDHId();
    int opened = 0;
    for (const GhostDupRow& floor : GhostDupConfig) {
        if (floor.dh_limit <= rank) opened = floor.id;
    }
    return opened;
}

bool GhostDupDB::isOver() const {
    // True already on the last floor, not only beyond it: with 100 floors, floor 100 is over.
    return m_cur_ghost_dup_id >= int(GhostDupConfig.getIds().size());
}

// Finds the end of the next block of floors that share one rank limit. With 3 floors open and
// limits 1, 1, 1, 4, 4, 6, the search starts at floor 4, floor 5 extends it and floor 6 ends it,
// giving {5, 4}. The floor count serves as the last id, so ids have to run from 1 without gaps.
std::pair<int, std::optional<int>> GhostDupDB::getNextOpenMaxPassIdAndNeedDh() const {
    const int floors = int(GhostDupConfig.getIds().size());
    int next = saturatingAdd(calculateNowOpenedMaxDupId(), 1);
    if (next > floors) return {next, std::nullopt};
    const int need = GhostDupConfig.at(next).dh_limit;
    for (int floor = next + 1; floor <= floors; ++floor) {
        const int limit = GhostDupConfig.at(floor).dh_limit;
        if (limit > need) break;
        if (limit == need) next = floor;
    }
    return {next, need};
}

bool GhostDupDB::isNextDupsOpened() const {
    const auto [next, need] = getNextOpenMaxPassIdAndNeedDh();
    // With no floor left there is no limit to meet, so the answer is false.
    return need && *need <= Game.playerDB->getCurDHId();
}

bool GhostDupDB::checkThisDupCanShip(int floor) const {
    return ghostFloorSkippable(floor, getMaxPassDupID());
}

GhostMonsterData GhostDupDB::getCurMonsterData() const {
    const GhostDupRow& floor = GhostDupConfig.get(getCurGhostDupID());
    const int monster = DungeonConfig.get(floor.dup_id).monster_id;
    const MonsterRow& row = MonsterConfig.get(monster);
    return {.id = monster, .name = row.name, .spine_ani = row.spine_ani};
}

std::vector<int> GhostDupDB::getCurDeployAttendantQueue() const {
    std::vector<int> queue(kAttendantPositions, 0);
    for (int position = 1; position <= kAttendantPositions; ++position) {
        if (const auto found = m_battle_queue.find(position); found != m_battle_queue.end())
            queue[size_t(position - 1)] = found->second;
    }
    return queue;
}

std::vector<int64_t> GhostDupDB::getCurDeployTalismanQueue() const {
    std::vector<int64_t> queue(kTalismanSlots, 0);
    for (const auto& [code, tid] : m_battle_queue) {
        // Attendants and talismans share one map, and codes up to 10 are not talismans.
        if (code <= 10) continue;
        // 11 is the first slot, 21 the second and 22 the third.
        const int slot = code <= 20 ? code % 10 : code % 10 + 1;
        // Drops codes that fall outside the slots: 20 gives 0 and 23 gives 4.
        if (slot >= 1 && slot <= kTalismanSlots) queue[size_t(slot - 1)] = tid;
    }
    return queue;
}

int GhostDupDB::getDeployAttendantOpenId(int position) const {
    const auto found = m_deploy_attendant_open_ids_list.find(position);
    return found == m_deploy_attendant_open_ids_list.end() ? 1 : found->second;
}

int GhostDupDB::getDeployTalismanOpenId(int slot) const {
    const auto found = m_deploy_talisman_open_ids_list.find(slot);
    return found == m_deploy_talisman_open_ids_list.end() ? 0 : found->second;
}

bool GhostDupDB::checkFirstPassAwardGot(int floor) const {
    return std::ranges::find(m_first_pass_award_got_list, floor) != m_first_pass_award_got_list.end();
}

bool GhostDupDB::checkHaveCanGetFirstPassAward() const {
    return std::ranges::any_of(m_first_pass_can_get_list, [this](int floor) {
        return floor <= getMaxPassDupID() && !checkFirstPassAwardGot(floor);
    });
}

int64_t GhostDupDB::getRedNum() const {
    if (!Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::GHOST_DUP)) return 0;
    // Unclaimed awards add 1 together, however many there are: 2 tries and three waiting awards
    // show 3.
    return saturatingAdd(Game.playerDB->getGhostDupLeftTimes(), int64_t{checkHaveCanGetFirstPassAward() ? 1 : 0});
}

std::string GhostDupDB::getRoleSpinePath() const {
    return std::string(Game.playerDB->getGender() == 2 ? kFemaleFigure : kMaleFigure);
}
