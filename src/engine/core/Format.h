#pragma once

#include <span>

#include "engine/core/Value.h"

/// Fills a printf-style pattern, safely whatever the pattern and the arguments are: `%s` takes numbers, `%d` takes
/// reals, a missing argument prints as nothing, and a `%` that starts no conversion stands for itself.
std::string formatList(std::string_view pattern, std::span<const Value> arguments);

template <class... Args>
std::string formatText(std::string_view pattern, const Args&... arguments) {
    const Value values[] = {Value(arguments)..., Value()};
    return formatList(pattern, {values, sizeof...(Args)});
}
