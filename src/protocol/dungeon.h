#pragma once

#include "config/FightSkip.h"
#include "protocol/Command.h"
#include "protocol/limits.h"
#include "types/AttrTriple.h"
#include "types/BattleType.h"

/// The player's standing in one elite section today.
struct rec_hard_dup {
    int id = 0;
    /// 0 to 3; 0 while it has never been won.
    int star = 0;
    /// Challenges used today.
    int beat_time = 0;
    /// Resets bought today.
    int reset_time = 0;
    FIELDS(id, star, beat_time, reset_time)
    bool operator==(const rec_hard_dup&) const = default;
};

/// Where the idle output accrues; `balance_time` is the server's own.
struct rec_handup_info {
    int dup_id = 0;
    int64_t balance_time = 0;
    FIELDS(dup_id, balance_time)
};

/// The player's progress along the main line.
struct s2c_dungeon_data {
    int code = 0;
    /// The highest section beaten; 0 before the first.
    int beat_id = 0;
    /// Quick fights made today.
    int q_times = 0;
    rec_handup_info handup_info = {};
    std::vector<rec_hard_dup> hard_dup_info = {};
    FIELDS(code, beat_id, q_times, handup_info, hard_dup_info)
};

/// The idle pile: output accrues from `off_time` (server seconds); `info` lists what waits to be collected.
struct s2c_dungeon_handup {
    int code = 0;
    int64_t off_time = 0;
    AttrList info = {};
    FIELDS(code, off_time, info)
};

struct s2c_dungeon_box {
    int code = 0;
    int id = 0;
    FIELDS(code, id)
};

/// A section passed for the first time; 0 when the fight passed none.
struct s2c_dungeon_pass {
    int code = 0;
    int id = 0;
    FIELDS(code, id)
};

/// One elite section's record changed.
struct s2c_dungeon_hard_update {
    int code = 0;
    std::optional<rec_hard_dup> hard_dup = {};
    FIELDS(code, hard_dup)
};

/// One thing a sweep brought.
struct rec_dungeon_award {
    int type = 0;
    int tid = 0;
    int64_t num = 0;
    FIELDS(type, tid, num)
};

/// One sweep run.
struct s2c_dungeon_wipe_out {
    int code = 0;
    std::vector<rec_dungeon_award> awards = {};
    FIELDS(code, awards)

    /// The reply of a sweep that brought these.
    static s2c_dungeon_wipe_out of(const AttrList& gains) {
        s2c_dungeon_wipe_out reply;
        for (const AttrTriple& gain : gains) reply.awards.push_back({toInt(gain.type), gain.subtype, gain.num});
        return reply;
    }
};

/// Fights lost in a row on the current section.
struct s2c_dungeon_lose {
    int code = 0;
    int num = 0;
    FIELDS(code, num)
};

/// One turn of a recorded clear: who acted and with which skill.
struct rec_strategy_turn {
    int at_id = 0;
    int skill_id = 0;
    FIELDS(at_id, skill_id)
};

/// A top clear of a section, which can be replayed.
struct rec_strategy {
    std::string name;
    int dh = 0;
    int64_t force = 0;
    std::vector<rec_strategy_turn> queue = {};
    int64_t battle_id = 0;
    FIELDS(name, dh, force, queue, battle_id)
};

struct s2c_dungeon_strategy {
    int code = 0;
    std::vector<rec_strategy> battle = {};
    FIELDS(code, battle)
};

/// What both ends of the main dungeon name by number.
namespace DungeonRule {
/// The game system of quick fights.
inline constexpr int kQuickFightSystem = 58;
/// The function that the dungeon view's idle pile stands behind.
inline constexpr int kIdleSystem = 1025;
/// The item that pays for quick fights, and the sweep ticket, one a run: the skip token.
inline constexpr int kQuickFightItem = 10067;
inline constexpr int kSweepTicket = kSkipTokenItem;
/// An elite section's challenges a day, without and with the month card.
inline constexpr int kEliteChallenges = 10;
inline constexpr int kEliteChallengesWithCard = 15;
/// An elite section's challenges a day, which its sweeps share, for a player whose month card runs or not.
inline constexpr int eliteChallenges(bool monthCard) {
    return monthCard ? kEliteChallengesWithCard : kEliteChallenges;
}
/// An elite section's challenges left today once that many were used, where the count used is a record's and may
/// stand anywhere in its type's range.
inline constexpr int eliteChallengesLeft(bool monthCard, int used) {
    return leftOf(eliteChallenges(monthCard), used);
}
/// The VIP privileges {kind, sub-kind}: quick fights a day, and an elite section's resets a day.
inline constexpr std::pair kQuickFightPrvge{1, 3};
inline constexpr std::pair kResetPrvge{5, 1};
/// The `SystemParamConfig` row with the price of each reset of a day, in order.
inline constexpr int kResetPriceParam = 52;
/// The activity whose contents reward elite stars.
inline constexpr int kProgressAwardActivity = 9107;
/// Idle output is counted in whole minutes and stops piling up after a day; a quick fight brings two hours of it.
inline constexpr int64_t kIdleStep = 60;
inline constexpr int64_t kIdleLimit = 86400;
inline constexpr int64_t kQuickFightSeconds = 7200;
/// One piece of equipment for every so many seconds of idle output.
inline constexpr int64_t kEquipmentEvery = 3600;
/// The pieces of equipment that so many seconds of idle output bring.
constexpr int64_t idlePieces(int64_t seconds) {
    return (seconds < 0 ? 0 : seconds > kIdleLimit ? kIdleLimit : seconds) / kIdleStep * kIdleStep / kEquipmentEvery;
}
/// The pieces of equipment among the things, as the idle pile lists them.
inline int64_t equipmentPiecesOf(const AttrList& things) {
    int64_t pieces = 0;
    for (const AttrTriple& thing : things) {
        if (thing.type == E_ROLE_ATTR_TYPE::EQUIP && thing.num > 0) pieces = saturatingAdd(pieces, thing.num);
    }
    return pieces;
}
/// Whether an equipment bag with so many free slots takes so many new pieces. A quick fight or an idle collection that
/// brings more is refused whole (`ResultCode::BagIsFull`), before it spends anything, so that no piece is lost.
constexpr bool bagTakesPieces(int64_t freeSlots, int64_t pieces) {
    return pieces <= freeSlots;
}
/// The protagonist's two looks, and the item that unlocks the second.
inline constexpr int kPlainLook = 4001;
inline constexpr int kSummerLook = 4002;
inline constexpr int kSummerLookItem = 15402;
}  // namespace DungeonRule

/// A main-line kind that counts no challenges and cannot be bought or swept, like `MAIN_LINE`.
inline constexpr int kMainLineExType = 2;

/// What a strategy request names as its first value.
enum class EStrategyKind { MainLine = 0, MainLineEx = 1, DailyDungeon = 3, Ghost = 4, MonsterDup = 6, Explore = 7 };

namespace DungeonCode {
inline constexpr int NoSuchSection = 22003001;
inline constexpr int SectionLocked = 22003002;
inline constexpr int NoChallengeLeft = 22003003;
inline constexpr int NoSuchHelper = 22003004;
inline constexpr int NoQuickFightLeft = 22001001;
inline constexpr int NothingToCollect = 22006001;
inline constexpr int NoResetLeft = 22012001;
inline constexpr int NotThreeStars = 22014001;
inline constexpr int NoSuchBox = 22002001;
}  // namespace DungeonCode

namespace cmd {
/// {0}; also pushed whenever the progress changes.
inline constexpr Command<s2c_dungeon_data> DungeonData{22000};
/// {section}
inline constexpr Command<CodeReply> DungeonQuickFight{22001};
/// {box id}; also pushed.
inline constexpr Command<s2c_dungeon_box> DungeonBox{22002};
/// {0 to skip the playback or 1 to play it, section, count of helpers, then each helper's attendant id, lender's id
/// and line-up position}
inline constexpr Command<CodeReply> DungeonChallenge{22003};
inline constexpr Command<s2c_dungeon_pass> DungeonPass{22004};
/// {0}; also pushed.
inline constexpr Command<s2c_dungeon_handup> DungeonHandup{22005};
/// {0}
inline constexpr Command<CodeReply> DungeonDrawHandup{22006};
inline constexpr Command<s2c_dungeon_hard_update> DungeonHardUpdate{22011};
/// {section}
inline constexpr Command<CodeReply> DungeonReset{22012};
/// {section}: one run.
inline constexpr Command<s2c_dungeon_wipe_out> DungeonWipeOut{22014};
inline constexpr Command<s2c_dungeon_lose> DungeonLose{22200};
/// {`EStrategyKind`, id}
inline constexpr Command<s2c_dungeon_strategy> DungeonStrategy{17100};
}  // namespace cmd
