#pragma once

// The guild's fixed rules: its levels, the three jobs and their rights, the texts of its log, and sample
// announcements (carried as data, read by nothing).

#include <optional>

#include "config/ConfigTable.h"
#include "engine/core/Format.h"
#include "types/AttrTriple.h"

/// A guild level; `exp` is the total experience at which it starts.
struct LeagueLevelRow {
    int id = 0;
    int lv = 0;
    int64_t exp = 0;
    int member_limit = 0;
    /// A guild skill below this level may be raised.
    int skill_lv_limit = 0;
    double rate = 0;
    int desk_num = 0;
    AttrList award1;
    AttrList award2;
    AttrList award3;
    AttrList award4;
    FIELDS(id, lv, exp, member_limit, skill_lv_limit, rate, desk_num, award1, award2, award3, award4)
};

inline const ConfigTable<LeagueLevelRow> LeagueConfig{"LeagueConfig"};

/// A job (the id is its `E_LEAGUE_JOB`) and its rights, each 1 when granted.
struct LeagueJobRow {
    int id = 0;
    std::string name;
    std::string icon;
    int limit = 0;
    int accept_apply = 0;
    int change_announcement = 0;
    int change_condition = 0;
    int invite = 0;
    int promotion = 0;
    int demotion = 0;
    int fire = 0;
    FIELDS(id, name, icon, limit, accept_apply, change_announcement, change_condition, invite, promotion, demotion,
           fire)

    std::string iconPath() const { return formatText("uires/league/%s.png", icon); }
};

inline const ConfigTable<LeagueJobRow> LeagueJobConfig{"LeagueJobConfig"};

/// The text of a log line that the server names by id; "[1]" to "[6]" stand for its parameters. `type` is its
/// `E_RECORD_TYPE`: the tab it is listed under.
struct LeagueLogRow {
    int id = 0;
    int type = 0;
    std::string content;
    FIELDS(id, type, content)
};

inline const ConfigTable<LeagueLogRow> LeagueLogConfig{"LeagueLogConfig"};

/// The level of a guild with that much experience: the last whose threshold it reaches, 1 at least.
int leagueLevelOf(int64_t exp);
/// The most members at a level; levels beyond the table count as its last.
int leagueMemberLimit(int level);
/// The experience at which a level starts; levels beyond the table count as its last.
int64_t leagueLevelExp(int level);
/// Only jobs below the number of job rows hold rights, so the lowest holds none whatever its row says.
bool leagueJobHoldsRight(std::optional<int> job, int LeagueJobRow::*right);

/// A donation tier: what it takes, what the player must have, and the contribution it brings.
struct LeagueExchangeRow {
    int id = 0;
    std::string name;
    std::string desc;
    std::string icon;
    AttrList cost;
    AttrList condition;
    AttrList contribution;
    FIELDS(id, name, desc, icon, cost, condition, contribution)

    std::string iconPath() const { return formatText("uires/league/%s.png", icon); }
};

inline const ConfigTable<LeagueExchangeRow> LeagueExchangeConfig{"LeagueExchangeConfig"};

/// A guild skill at one level (`id` = type × 10000 + level); `cost` is what raising it to the next level takes.
struct LeagueSkillRow {
    int id = 0;
    int type = 0;
    int lv = 0;
    std::string name;
    std::string desc;
    int icon = 0;
    int quality = 0;
    /// The guild level whose skill cap first admits this level.
    int league_lv = 0;
    AttrList cost;
    AttrList attr;
    FIELDS(id, type, lv, name, desc, icon, quality, league_lv, cost, attr)

    std::string iconPath() const { return formatText("uires/icon/skill/%s.png", icon); }
};

inline const ConfigTable<LeagueSkillRow> LeagueSkillConfig{"LeagueSkillConfig"};

/// One effect of a job buff: its kind (naming the texts "league_buff_name" and "league_buff_desc" followed by it),
/// its value in hundredths and its icon number.
struct LeagueBuffEffect {
    int kind = 0;
    int value = 0;
    int icon = 0;
    FIELDS(kind, value, icon)

    std::string iconPath() const { return formatText("uires/icon/skill/%s.png", icon); }
};

/// A level of a job's buff (`id` = job × 10000 + level).
struct LeagueBuffRow {
    int id = 0;
    int job = 0;
    int lv = 0;
    int quality = 0;
    /// The activity the level asks for; 0 asks for none.
    int64_t active_num = 0;
    std::vector<LeagueBuffEffect> buff_effect;
    FIELDS(id, job, lv, quality, active_num, buff_effect)
};

inline const ConfigTable<LeagueBuffRow> LeagueBuffConfig{"LeagueBuffConfig"};

/// A gift level: the range of the gift score that it covers (a high end of 0 is open) and the big gifts it draws.
struct LeagueGiftLvRow {
    int id = 0;
    std::vector<int64_t> score_range;
    std::vector<std::vector<int>> rand_list;
    FIELDS(id, score_range, rand_list)
};

inline const ConfigTable<LeagueGiftLvRow> LeagueGiftLvConfig{"LeagueGiftLvConfig"};

/// A theme day; its title is the picture "uires/fonts/img_word/<img_des>.png".
struct LeagueThemeDayRow {
    int id = 0;
    std::string img_des;
    int weight = 0;
    std::vector<std::vector<int>> tasktype_weight_list;
    FIELDS(id, img_des, weight, tasktype_weight_list)

    std::string titlePath() const { return formatText("uires/fonts/img_word/%s.png", img_des); }
};

inline const ConfigTable<LeagueThemeDayRow> LeagueThemeDayConfig{"LeagueThemeDayConfig"};

/// A stage of a task: its number from 1 and the progress it needs.
struct LeagueTaskStage {
    int stage = 0;
    int64_t target = 0;
    FIELDS(stage, target)
};

/// What a stage of a task gives.
struct LeagueTaskAward {
    int stage = 0;
    AttrList rewards;
    FIELDS(stage, rewards)
};

/// A task of the whole guild; `self_taskid` names the member's own task that goes with it.
struct LeagueThemeDayTaskRow {
    int id = 0;
    int type = 0;
    std::vector<int> day_limit;
    int self_taskid = 0;
    std::vector<LeagueTaskStage> finish_list;
    std::vector<LeagueTaskAward> award_list;
    std::string name;
    std::string des;
    std::string help_desc;
    std::string rank_title;
    std::string my_rank_value;
    int is_enable = 0;
    int is_rank = 0;
    FIELDS(id, type, day_limit, self_taskid, finish_list, award_list, name, des, help_desc, rank_title, my_rank_value,
           is_enable, is_rank)
};

inline const ConfigTable<LeagueThemeDayTaskRow> LeagueThemeDayTaskConfig{"LeagueThemeDayTaskConfig"};

/// A member's own task; `Goto` is {system id, page}.
struct LeagueSelfTaskRow {
    int id = 0;
    int event = 0;
    std::vector<int> value;
    std::vector<LeagueTaskStage> finish_list;
    std::vector<LeagueTaskAward> award;
    std::string name;
    std::vector<int> Goto;
    int is_enable = 0;
    int themeday_taskid = 0;
    FIELDS(id, event, value, finish_list, award, name, Goto, is_enable, themeday_taskid)
};

inline const ConfigTable<LeagueSelfTaskRow> LeagueSelfTaskConfig{"LeagueSelfTaskConfig"};

/// A token award; the ids rise with `num`, so the last row holds the highest threshold.
struct LeagueTokenAwardRow {
    int id = 0;
    int64_t num = 0;
    AttrList award_list;
    std::string name;
    FIELDS(id, num, award_list, name)
};

inline const ConfigTable<LeagueTokenAwardRow> LeagueTokenAwardConfig{"LeagueTokenAwardConfig"};

/// The highest token threshold: the `num` of the last token award; 0 without any.
int64_t leagueTopTokenNum();
