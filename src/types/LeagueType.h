#pragma once

// The guild's enumerations, which both ends and every guild view name.

/// A member's job in the guild; a smaller number is a higher job.
enum class E_LEAGUE_JOB { LEADER = 1, MANAGER = 2, FOLLOWER = 3 };

/// What a member may do to another; `FIRE` aimed at oneself is quitting. The last three are named by no operation.
enum class E_LEAGUE_PRIVILEGE_TYPE {
    PROMOTION = 1,
    DEMOTION = 2,
    FIRE = 3,
    CONDITION = 97,
    ANNOUNCEMENT = 98,
    INVITE = 99
};

/// The parts that 27015 and 27016 name, and that 27017 and 27018 answer.
enum class E_LEAGUE_UPDATE_ID {
    NOTICE = 0,
    MEMBER = 1,
    APPLY = 2,
    INVITE = 3,
    CONDITION = 4,
    LEAGUE_ID = 5,
    CONTRIBUTION = 6,
    ACTIVE_SCORE = 7,
    LEAGUE_EXP = 8,
    TASK = 9,
};

/// Orders of the member and application lists; each reversed order is its plain order times ten.
enum class E_LEAGUE_SORT_TYPE {
    DEFAULT = 1,
    JOB = 2,
    LEVEL = 3,
    ACTIVE_SCORE = 4,
    TOTAL_CONTRIBUTION = 5,
    POWER = 6,
    JOB_ADVERSE = 20,
    LEVEL_ADVERSE = 30,
    ACTIVE_SCORE_ADVERSE = 40,
    TOTAL_CONTRIBUTION_ADVERSE = 50,
    POWER_ADVERSE = 60,
};

/// The kinds of the guild's log, as `LeagueLogConfig` gives them: the tabs of the log.
enum class E_RECORD_TYPE { OTHER = 0, ACTIVE = 1, WAR = 2 };

/// Guild skill types; a skill id is type × 10000 + level, level 0 not learned.
enum class E_L_SKILL_TYPE { ATK = 1, DEFENSE = 2, HP = 3, CLEVER = 4, UPPER_HAND = 5 };

/// One stage of a theme-day task.
enum class LEAGUE_TASK_STATE { eNone = 0, eNotComplete = 1, eComplete = 2, eGetAward = 3 };

/// The player's own task of signing in to the guild.
inline constexpr int LEAGUE_SIGN_IN_TASK_ID = 1010101;
