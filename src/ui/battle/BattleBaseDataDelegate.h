#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Value.h"
#include "protocol/battle.h"
#include "ui/attendant/AttendantData.h"
#include "ui/battle/BattleDeployData.h"

struct rec_fight_opponent;

/// Builds the record of a fight that the client sets up, before the server has fought it: the opponent by the kind of
/// fight, and the player's side from the line-up rules. It has no rounds, result or rewards, and it carries the
/// entry's parameters and the rules. It lives for one call.
class BattleBaseDataDelegate {
public:
    explicit BattleBaseDataDelegate(std::shared_ptr<deployParams> params);

    /// The whole record, with its line-up rules; nothing when the opponent's data is missing.
    std::optional<BattleReport> makeBattleData();
    std::optional<BattleReport> initEnemyData();
    /// Fills the player's side from the rules, and keeps them in the record.
    BattleReport& updateSelfData(BattleReport& record, std::shared_ptr<delegateDeploy> rules);

    /// The monster of a section; nothing for a monster that the table lacks.
    std::optional<BattleReport> initByDungeon(int section, int monsterId);
    /// Another player; nothing without its data.
    std::optional<BattleReport> initByMatchData(const rec_fight_opponent* match);
    std::optional<BattleReport> initNorMalDupDetail();
    std::optional<BattleReport> initDailyDupDetail();
    std::optional<BattleReport> initBowDetail();
    std::optional<BattleReport> initBowSsDetail();
    std::optional<BattleReport> initLingShanDetail();

    struct Hp {
        int64_t max_hp = 1;
        int64_t hp = 1;
        bool operator==(const Hp&) const = default;
    };
    Hp calcMyHp(const std::vector<AttendantData>& attendants) const;
    Hp calcEnemyHp(const rec_fight_opponent* match) const;
    /// The debate challenge's sides, from the state of its current round (nothing: both whole).
    static Hp debateMyHp(const std::vector<AttendantData>& attendants, const std::optional<Value>& round);
    static Hp debateEnemyHp(const std::optional<Value>& round);
    /// The scene of a record made from another player's data.
    int getBatDupId() const;

private:
    BattleReport emptyRecord(int sceneId) const;
    /// The section of the daily difficulty that the parameters name; nothing without one.
    std::optional<int> dailySection() const;

    std::shared_ptr<deployParams> params_;
    int battleType_ = 0;
    int dupId_ = 0;
    int monsterId_ = 0;
};
