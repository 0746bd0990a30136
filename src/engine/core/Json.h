#pragma once

#include "engine/core/Value.h"

/// Throws an `Error` that says where the text is malformed or nested too deeply.
Value parseJson(std::string_view text);

/// As `parseJson`, for outside data whose failure needs no explanation.
std::optional<Value> tryParseJson(std::string_view text);

/// On one line. Keys become texts, and invalid UTF-8 the replacement character.
std::string toJson(const Value& value);
