#pragma once

#include "engine/core/Fields.h"
#include "types/ContentType.h"

/// What a bracketed number in a chat line, mail or log stands for. The meaning of the values depends on the kind.
struct ContentParam {
    E_CONTENT_TYPE type{};
    std::vector<std::string> value;
    FIELDS(type, value)

    /// Both count from 1. A missing value is empty, and one that is no number 0.
    std::string text(size_t position) const;
    int64_t number(size_t position) const;
    bool operator==(const ContentParam&) const = default;
};
