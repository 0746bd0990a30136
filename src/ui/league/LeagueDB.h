#pragma once

#include "lib/BaseCom.h"

/// The player's guild.
class LeagueDB : public BaseCom {
public:
    int64_t getLeagueIdForSDK() const;
    std::optional<std::string> getLeagueNameForSDK() const;
};
