#pragma once

#include "protocol/Command.h"
#include "types/AttrTriple.h"

/// Where the player stands with one content of an activity.
enum class ActState { CanGet = 1, Got = 2, CanSubmit = 3, Finish = 4 };

/// The player's record of one content that an activity offers.
struct ActContent {
    /// The activity.
    int id = 0;
    int content_id = 0;
    ActState state = ActState::Got;
    int64_t progress = 0;
    /// When the content closes; 0 for never.
    int64_t expire_time = 0;
    int64_t accept_time = 0;
    /// A count that is left, by the kind of content.
    int64_t left_time = 0;
    FIELDS(id, content_id, state, progress, expire_time, accept_time, left_time)
    /// Set by the client's store, never sent: the record is new, or its state, progress or end changed, since the list
    /// that shows it was built.
    bool isNew = false;
};

/// The two kinds of treasure-bowl content: the bowl that VIP levels open and the one that recharges open.
inline constexpr int kVipBowlKind = 13;
inline constexpr int kRechargeBowlKind = 23;

/// Every open content, the sign-in text and the number of login days.
struct s2c_activity_info {
    int code = 0;
    std::vector<ActContent> info = {};
    std::string sign;
    int login = 0;
    FIELDS(code, info, sign, login)
};

/// Contents that changed; the others keep their records.
struct s2c_activity_update {
    int code = 0;
    std::vector<ActContent> info = {};
    FIELDS(code, info)
};

/// The activities that the player has read.
struct s2c_activity_read_list {
    int code = 0;
    std::vector<int> acts = {};
    FIELDS(code, acts)
};

/// The growth fund: whether the player bought it, and how many players did.
struct s2c_activity_fund {
    int code = 0;
    int bought = 0;
    int64_t total = 0;
    FIELDS(code, bought, total)
};

/// The investment: the days reached (0 before it is bought), the days claimed, and the round.
struct s2c_activity_investment {
    int code = 0;
    int round = 0;
    int day = 0;
    std::vector<int> got_awards = {};
    FIELDS(code, round, day, got_awards)
};

/// The four-pick-one choice: an attendant template, 0 before one is chosen.
struct s2c_activity_pick {
    int code = 0;
    int att_tid = 0;
    FIELDS(code, att_tid)
};

/// The lucky wheel: today's pool, today's draws and the log.
struct s2c_wheel_data {
    int code = 0;
    int64_t pool = 0;
    int today_times = 0;
    std::vector<std::string> roll_log = {};
    FIELDS(code, pool, today_times, roll_log)
};

/// One draw of the wheel: the slot it stopped on and what it gave.
struct s2c_wheel_draw {
    int code = 0;
    int pos = 0;
    AttrList awards = {};
    int today_times = 0;
    FIELDS(code, pos, awards, today_times)
};

struct s2c_wheel_log {
    int code = 0;
    std::vector<std::string> roll_log = {};
    FIELDS(code, roll_log)
};

struct s2c_wheel_pool {
    int code = 0;
    int64_t pool = 0;
    FIELDS(code, pool)
};

/// A treasure bowl: casts left, the recharge it counts, the casts taken and the log.
struct s2c_bowl_data {
    int code = 0;
    int left = 0;
    std::optional<int64_t> accu_recharged = {};
    std::vector<int> got_award = {};
    std::vector<std::string> roll_log = {};
    FIELDS(code, left, accu_recharged, got_award, roll_log)
};

/// One cast: the amount cast and its return multiplier in ten-thousandths.
struct s2c_bowl_cast {
    int code = 0;
    int got_multi = 0;
    int64_t roll_num = 0;
    FIELDS(code, got_multi, roll_num)
};

struct s2c_bowl_log {
    int code = 0;
    std::vector<std::string> roll_log = {};
    FIELDS(code, roll_log)
};

/// The time-window gift: the windows claimed and the special one.
struct s2c_mana_data {
    int code = 0;
    std::vector<int> got_list = {};
    int spec_pos = 0;
    FIELDS(code, got_list, spec_pos)
};

namespace ActivityCode {
inline constexpr int FundNotBought = 21052001;
inline constexpr int NoSuchContent = 21052002;
inline constexpr int NotClaimable = 21052003;
inline constexpr int VipTooLow = 21052004;
inline constexpr int WrongGiftCode = 21052005;
inline constexpr int NothingLeft = 21065001;
inline constexpr int CannotPay = 21065002;
/// The gold draws of the wheel that the VIP level allows today are used.
inline constexpr int WheelDrawsUsed = 21071001;
}  // namespace ActivityCode

namespace cmd {
/// {0}; also sent unasked after a login.
inline constexpr Command<s2c_activity_info> ActivityInfo{21050};
/// {activity id}; answered, and also pushed, with the changed records.
inline constexpr Command<s2c_activity_update> ActivityUpdate{21051};
/// {content id, gift code or "", login day or 0}
inline constexpr Command<CodeReply> ActivityReward{21052};
/// {activity id}
inline constexpr Command<CodeReply> ActivityRead{21053};
/// {0}
inline constexpr Command<s2c_activity_read_list> ActivityReadList{21054};
/// {0}
inline constexpr Command<s2c_activity_fund> ActivityFund{21055};
/// {0}
inline constexpr Command<s2c_activity_investment> ActivityInvestment{21056};
/// {day}
inline constexpr Command<CodeReply> ActivityInvestmentAward{21057};
/// {content id, count}
inline constexpr Command<CodeReply> ActivityExchange{21065};
/// {content id, attendant template or 0 to ask}
inline constexpr Command<s2c_activity_pick> ActivityPick{21066};
/// {content id}
inline constexpr Command<s2c_wheel_data> WheelData{21070};
/// {content id}
inline constexpr Command<s2c_wheel_draw> WheelDraw{21071};
inline constexpr Command<s2c_wheel_log> WheelLog{21072};
inline constexpr Command<s2c_wheel_pool> WheelPool{21073};
/// {content id}: the bowl that VIP levels open.
inline constexpr Command<s2c_bowl_data> VipBowlData{21080};
inline constexpr Command<s2c_bowl_cast> VipBowlCast{21081};
inline constexpr Command<s2c_bowl_log> VipBowlLog{21082};
/// {content id}: the bowl that recharges open.
inline constexpr Command<s2c_bowl_data> RechargeBowlData{21085};
inline constexpr Command<s2c_bowl_cast> RechargeBowlCast{21086};
inline constexpr Command<s2c_bowl_log> RechargeBowlLog{21087};
/// {1401}
inline constexpr Command<s2c_mana_data> ManaData{21090};
/// {1401, window index}
inline constexpr Command<CodeReply> ManaClaim{21091};
}  // namespace cmd
