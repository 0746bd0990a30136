#pragma once

#include "protocol/Command.h"

/// Functions that the server has opened by itself.
struct s2c_func_list {
    std::vector<int> func_list;
    FIELDS(func_list)
};

/// Functions that the player has activated.
struct s2c_func_build_list {
    int code = 0;
    std::vector<int> func_list;
    FIELDS(code, func_list)
};

namespace cmd {
/// Takes 0.
inline constexpr Command<s2c_func_list> FuncList{11040};
/// Takes the function to activate, or 0 for the list alone.
inline constexpr Command<s2c_func_build_list> FuncBuild{11041};
}  // namespace cmd
