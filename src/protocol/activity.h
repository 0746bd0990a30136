#pragma once

#include "protocol/Command.h"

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
};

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

namespace ActivityCode {
inline constexpr int NoSuchContent = 21052002;
inline constexpr int NotClaimable = 21052003;
}  // namespace ActivityCode

namespace cmd {
/// {0}; also sent unasked after a login.
inline constexpr Command<s2c_activity_info> ActivityInfo{21050};
/// {activity id}; answered, and also pushed, with the changed records.
inline constexpr Command<s2c_activity_update> ActivityUpdate{21051};
/// {content id, gift code or "", login day or 0}
inline constexpr Command<CodeReply> ActivityReward{21052};
}  // namespace cmd
