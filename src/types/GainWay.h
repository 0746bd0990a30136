#pragma once

#include "engine/core/Fields.h"

/// A function in which something can be obtained; in tables, `[system id, argument, stars]`.
struct GainWay {
    int system_id = 0;
    /// For the hard dungeons, a dungeon id.
    int value = 0;
    /// How strongly it is recommended.
    int star_num = 0;
    FIELDS(system_id, value, star_num)

    bool operator==(const GainWay&) const = default;
};
