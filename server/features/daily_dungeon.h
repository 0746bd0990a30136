#pragma once

// The daily dungeons' standing of a player, for the features and tests that read it.

#include <map>

#include "server/Player.h"

namespace server {

/// What is passed lasts; what is spent and bought is today's. All by group.
struct DailyDungeons {
    std::map<int, int> passed;
    std::map<int, int> used;
    std::map<int, int> bought;
    FIELDS(passed, used, bought)
};

}  // namespace server
