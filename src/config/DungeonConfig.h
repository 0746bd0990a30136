#pragma once

#include "config/ConfigTable.h"
#include "types/AttrTriple.h"

/// A fightable section: of the main line, or one that another fight feature names by id.
struct DungeonRow {
    int id = 0;
    std::string name;
    /// `EBatDungeonType`.
    int type = 0;
    int chapter = 0;
    /// Only the first counts.
    AttrList condition;
    /// A main-line section that must be beaten first; 0 for none.
    int dup_limit = 0;
    int mana_cost = 0;
    /// The place name over the battle.
    std::string desc;
    /// n names the system comment "dungeon_danmu_n"; 0 for none.
    int danmu = 0;
    /// The battle background's name first; the numbers after it are not read.
    std::vector<Value> map_res;
    int monster_id = 0;
    int64_t power = 0;
    /// 0 hides the recommendation.
    int64_t commend_power = 0;
    AttrList award;
    std::string open_func_tips;
    /// 1: the chapter view closes itself once the battle after a win returns.
    int auto_back = 0;
    /// The daily-dungeon group that owns the section.
    int belong = 0;
    int mon_type = 0;
    /// The price of borrowed helpers: the numbers are summed.
    AttrList bat_help;
    /// Where the running special-drop activity's parameter list names this section's extra drops; 0 for none.
    int spec_order = 0;
    FIELDS(id, name, type, chapter, condition, dup_limit, mana_cost, desc, danmu, map_res, monster_id, power,
           commend_power, award, open_func_tips, auto_back, belong, mon_type, bat_help, spec_order)

    /// "battle/bg/<name>.png", or "" without a name.
    std::string bgPath() const;
    /// An elite section, fought for stars and replayed for its drops.
    bool isElite() const;
};

inline const ConfigTable<DungeonRow> DungeonConfig{"DungeonConfig"};

/// A chapter of the main line.
struct DungeonChapRow {
    int id = 0;
    std::string chapter_desc;
    int map = 0;
    /// The section map's layout under "ui/dungeon/"; "" for the six-stage one.
    std::string map_name;
    int bg1 = 0;
    int bg2 = 0;
    /// {picture, flag}: a flag above 0 draws the picture twice side by side.
    std::vector<std::vector<int>> dec_1;
    std::vector<std::vector<int>> dec_2;
    std::vector<std::string> bg_effect;
    std::vector<std::string> bg_paticle;
    /// {first, last}, both included.
    std::vector<int> dup_id_range;
    FIELDS(id, chapter_desc, map, map_name, bg1, bg2, dec_1, dec_2, bg_effect, bg_paticle, dup_id_range)

    int firstId() const { return dup_id_range.empty() ? 0 : dup_id_range.front(); }
    int lastId() const { return dup_id_range.size() < 2 ? firstId() : dup_id_range[1]; }
    std::string mapPath() const;
    std::string bg1Path() const;
    std::string bg2Path() const;
    std::string layoutName() const;
};

inline const ConfigTable<DungeonChapRow> DungeonChapConfig{"DungeonChapConfig"};

/// What an elite section shows as its rewards.
struct DupEliteRow {
    int id = 0;
    /// While it has no star.
    AttrList first_kill_award;
    AttrList common_award;
    FIELDS(id, first_kill_award, common_award)
};

inline const ConfigTable<DupEliteRow> DupEliteConfig{"DupEliteConfig"};

/// The price of the n-th quick fight of a day.
struct DupFastBattleRow {
    int times = 0;
    int award_time = 0;
    AttrList consume;
    FIELDS(times, award_time, consume)
};

inline const ConfigTable<DupFastBattleRow> DupFastBattleConfig{"DupFastBattleConfig"};

/// Whether fights of a kind of section use soldiers.
struct DupTypeRow {
    int type = 0;
    int lost_soldier = 0;
    FIELDS(type, lost_soldier)
};

inline const ConfigTable<DupTypeRow> DupTypeConfig{"DupTypeConfig"};

/// Possible extra drops; row 0 is the empty fallback.
struct DropShowRow {
    int id = 0;
    AttrList showlist;
    FIELDS(id, showlist)
};

inline const ConfigTable<DropShowRow> DropShowConfig{"DropShowConfig"};

/// The section's place in its chapter, from 1; 1 when it or its chapter has no row.
int findDupIdxInChap(int sectionId);
/// The row of today's n-th quick fight (from 1); from the last row on, the last row.
const DupFastBattleRow* quickFightCost(int nth);
/// The quick fights left today of a day's allowance once that many were fought; none when 0 or less.
int quickFightsLeft(int allowance, int fought);
/// The row of the quick fight that follows that many fought today.
const DupFastBattleRow* nextQuickFightCost(int fought);
/// Whether fights in sections of that kind use soldiers.
bool usesSoldiers(int sectionType);
/// The extra drops a preview list names; row 0's (empty) when it has no row.
const AttrList& dropShowList(int id);
