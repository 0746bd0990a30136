#pragma once

#include "protocol/Command.h"

struct s2c_get_plot {
    std::set<int> completed;
    /// The story to start; 0 for none.
    int id = 0;
    FIELDS(completed, id)
};

struct s2c_update_plot {
    int code = 0;
    FIELDS(code)
};

/// A push: the story to start.
struct s2c_new_plot {
    int id = 0;
    FIELDS(id)
};

/// A push: a story that the player has completed.
struct s2c_completed_plot {
    int id = 0;
    FIELDS(id)
};

namespace cmd {
/// {story}: a recorded story has ended.
inline constexpr Command<s2c_update_plot> UpdatePlot{11050};
/// {0}
inline constexpr Command<s2c_get_plot> GetPlot{11051};
inline constexpr Command<s2c_new_plot> NewPlot{11052};
inline constexpr Command<s2c_completed_plot> CompletedPlot{11053};
/// {fight}: a story's fight, which follows as a battle record.
inline constexpr Command<CodeReply> StoryFight{17004};
}  // namespace cmd
