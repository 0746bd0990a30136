#pragma once

#include <memory>
#include <optional>

#include "protocol/battle.h"
#include "ui/battle/BattleDeployData.h"

struct AttendantData;

/// Another player's side as the arena, the ladder and the debate challenge hold it.
struct BattleMatchAttendant {
    int att_id = 0;
    int lv = 1;
    int star = 1;
    int breach = 0;
};
struct BattleMatchTalisman {
    int tid = 0;
    int level = 1;
    int star = 1;
};
struct BattleMatchData {
    int64_t player_id = 0;
    std::string nick;
    int dh = 0;
    /// The figure's `RoleResConfig` id, under either name.
    std::optional<int> bust;
    std::optional<int> dust;
    int skin_id = 0;
    std::optional<int64_t> power;
    std::optional<int64_t> force;
    int uphand = 0;
    std::vector<BattleMatchAttendant> att_queue;
    std::vector<BattleMatchTalisman> tal_info;
    /// 0 when the opponent is a player.
    int is_monster = 0;
};

/// Builds the record of a fight that the client sets up, before the server has fought it: the opponent by the kind of
/// fight, and the player's side from the line-up rules. It lives for one call.
class BattleBaseDataDelegate {
public:
    explicit BattleBaseDataDelegate(std::shared_ptr<deployParams> params);

    /// The whole record, with its line-up rules; nothing when the opponent's data is missing.
    std::optional<BattleReport> makeBattleData();
    std::optional<BattleReport> initEnemyData();
    /// Fills the player's side from the rules, and keeps them in the record.
    BattleReport& updateSelfData(BattleReport& record, std::shared_ptr<delegateDeploy> rules);

    std::optional<BattleReport> initByDungeon(int section, int monsterId);
    std::optional<BattleReport> initByMatchData(const BattleMatchData* match);
    std::optional<BattleReport> initNorMalDupDetail();
    std::optional<BattleReport> initDailyDupDetail();
    std::optional<BattleReport> initBowDetail();
    std::optional<BattleReport> initBowSsDetail();
    std::optional<BattleReport> initLingShanDetail();

    struct Hp {
        int64_t max_hp = 1;
        int64_t hp = 1;
    };
    Hp calcMyHp(const std::vector<AttendantData>& attendants) const;
    Hp calcEnemyHp(const BattleMatchData* match) const;
    /// The scene of a record made from another player's data.
    int getBatDupId() const;

private:
    BattleReport emptyRecord(int sceneId) const;

    std::shared_ptr<deployParams> params_;
    int battleType_ = 0;
    int dupId_ = 0;
    int monsterId_ = 0;
};
