#pragma once

#include "protocol/Command.h"

struct s2c_get_plot {
    std::set<int> completed;
    /// The story to start; 0 for none.
    int id = 0;
    FIELDS(completed, id)
};

namespace cmd {
/// {0}
inline constexpr Command<s2c_get_plot> GetPlot{11051};
}  // namespace cmd
