#pragma once

#include "engine/core/Value.h"

// Records as text: `{name="云", ids={1,2,3}, [5]=true}`. The readers take data only, to a limited depth.
// A table whose keys are exactly 1 to n reads as a list (the empty one too), any other as a map.
namespace common_util {

/// The compact form of a map keyed by names or, with `asList`, of a list of numbers and bare texts.
std::string tableToString(const Value& table, bool asList = false);
/// Reads a text that begins with "{"; absent when that is unreadable. Any other value comes back as it is.
Value tableFromString(const Value& text);

/// The full form of any value.
std::string serialize(const Value& value);
/// Absent when the text is empty or unreadable.
Value unserialize(std::string_view text);
/// A module of records: `local M = {}`, assignments `M.name = value` and `M[key] = value`, then `return M`. Only
/// those statements are read, nothing is run; absent when the text is anything else.
Value unserializeModule(std::string_view text);

}  // namespace common_util
