#pragma once

#include <map>
#include <optional>
#include <vector>

#include "lib/BaseCom.h"
#include "protocol/ghost_dup.h"
#include "ui/attendant/AttendantData.h"
#include "ui/talisman/TalismanData.h"

/// The opponent of a tower floor, as the floor view shows it.
struct GhostMonsterData {
    int id = 0;
    std::string name;
    int spine_ani = 0;
};

/// The client's copy of the player's tower run, its lent pool and first-pass awards, with every rule the views and the
/// line-up ask of them.
class GhostDupDB : public BaseCom {
public:
    GhostDupDB();

    /// Logout: the run, the pool and the awards belong to the player who leaves.
    void clear() override;

    /// 22110 takes the run, 22116 the pool; other commands change nothing.
    void onProtocol(int cmd, const s2c_ghost_dup_data& record);
    void onProtocol(int cmd, const s2c_ghost_dup_list& record);

    // ---- The run
    /// 0 while no run is going.
    int getOriGhostDupID() const { return m_ori_ghost_dup_id; }
    /// The floor shown and fought; at least 1.
    int getCurGhostDupID() const { return m_cur_ghost_dup_id; }
    int getMaxGhostDupID() const { return m_max_ghost_dup_id; }
    /// The highest floor ever passed.
    int getMaxPassDupID() const { return m_total_max_dup_id; }
    E_GHOST_DUP_STATE getCurGhostState() const { return m_cur_state; }
    int getReviveTimes() const { return m_revive_times; }
    bool checkIsMaxPass() const { return getMaxGhostDupID() <= getCurGhostDupID(); }
    /// The highest floor open now.
    int calculateNowOpenedMaxDupId() const;
    bool isFinalPass() const { return calculateNowOpenedMaxDupId() <= m_cur_ghost_dup_id; }
    bool isOver() const;
    /// The last floor of the next block of floors that share one rank requirement, and that requirement; none beyond
    /// the last floor.
    std::pair<int, std::optional<int>> getNextOpenMaxPassIdAndNeedDh() const;
    bool isNextDupsOpened() const;
    /// Whether the fight of that floor may be skipped: the best floor ever passed decides.
    bool checkThisDupCanShip(int floor) const;
    GhostMonsterData getCurMonsterData() const;
    int getBattleResult() const { return m_battle_result; }
    void setBattleResult(int result) { m_battle_result = result; }
    bool getIsFirstBattle() const { return m_is_first == 0; }
    void setIsFirstBattle(int flag) { m_is_first = flag; }

    // ---- The tower's own pools and its current battle queue
    AttendantList getAttendantList() const { return m_own_attendant_list; }
    std::vector<TalismanData> getTalismanList() const { return m_own_talisman_list; }
    /// Five attendant ids, 0 for an empty position.
    std::vector<int> getCurDeployAttendantQueue() const;
    /// Three talisman ids, 0 for an empty slot.
    std::vector<int64_t> getCurDeployTalismanQueue() const;

    // ---- What the floors open, worked out once from the table
    /// The first floor whose line-up has exactly that many positions; 1 when none.
    int getDeployAttendantOpenId(int position) const;
    /// The first floor that has exactly that many talisman slots; 0 (open everywhere) when none.
    int getDeployTalismanOpenId(int slot) const;
    /// The first floor from which halos count.
    std::optional<int> getDeployHaloOpenId() const { return m_deploy_halo_open_id; }

    // ---- First-pass awards and the entry's red count
    bool checkFirstPassAwardGot(int floor) const;
    const std::vector<int>& getFirstPassCanGetList() const { return m_first_pass_can_get_list; }
    bool checkHaveCanGetFirstPassAward() const;
    /// The tries left, and one more while a first-pass award waits; 0 while the tower is closed.
    int64_t getRedNum() const;

    /// The skeleton of the player's own figure.
    std::string getRoleSpinePath() const;

private:
    int m_ori_ghost_dup_id = 0;
    int m_cur_ghost_dup_id = 0;
    int m_max_ghost_dup_id = 0;
    E_GHOST_DUP_STATE m_cur_state = E_GHOST_DUP_STATE::NORMAL;
    std::map<int, int> m_battle_queue;
    AttendantList m_own_attendant_list;
    std::vector<TalismanData> m_own_talisman_list;
    int m_battle_result = -1;
    int m_revive_times = 0;
    std::vector<int> m_first_pass_award_got_list;
    int m_total_max_dup_id = 0;
    int m_is_first = 0;
    std::map<int, int> m_deploy_attendant_open_ids_list;
    std::map<int, int> m_deploy_talisman_open_ids_list;
    std::optional<int> m_deploy_halo_open_id;
    std::vector<int> m_first_pass_can_get_list;
};
