#pragma once

#include "protocol/Command.h"

struct s2c_get_guide_info {
    /// Steps done and saved, of groups not yet finished.
    std::vector<int> value;
    /// Groups to run.
    std::vector<int> can_tri;
    std::vector<int> finished;
    FIELDS(value, can_tri, finished)
};

struct s2c_close_guide {
    std::vector<int> finished;
    FIELDS(finished)
};

struct s2c_can_tri_guide {
    std::vector<int> can_tri;
    FIELDS(can_tri)
};

namespace cmd {
/// {0}
inline constexpr Command<s2c_get_guide_info> GuideInfo{11020};
/// {count, steps...}: the whole done set.
inline constexpr Command<NoReply> GuideSave{11021};
/// {group}; the server answers, and tells of the groups it finishes, with the same command.
inline constexpr Command<s2c_close_guide> GuideClose{11022};
/// Pushed: groups that a newly opened function starts.
inline constexpr Command<s2c_can_tri_guide> GuideCanTri{11023};
}  // namespace cmd
