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
