#pragma once

#include "engine/core/Value.h"

/// Throws an `Error` that says where the text is malformed or nested too deeply.
Value parseJson(std::string_view text);

/// As `parseJson`, for outside data whose failure needs no explanation.
std::optional<Value> tryParseJson(std::string_view text);

/// On one line. Keys become texts, and invalid UTF-8 the replacement character.
std::string toJson(const Value& value);

/// The parts of one JSON map, or one list when `list`, as the text spells them, in order: each key (empty for a
/// list's item) with its value's spelling, which points into the text. Absent unless the text is such a map or list,
/// whose keys and separators are well formed; what each spelling holds is not checked.
std::optional<std::vector<std::pair<std::string, std::string_view>>> jsonParts(std::string_view text,
                                                                               bool list = false);
