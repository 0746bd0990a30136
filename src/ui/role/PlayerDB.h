#pragma once

#include "engine/core/Geometry.h"
#include "lib/BaseCom.h"
#include "types/AttrTriple.h"

/// The lowest cultivation rank.
inline constexpr int InitDhId = 100;

/// The player's own record.
class PlayerDB : public BaseCom {
public:
    std::optional<int64_t> getPlayerUid() const;
    int getGender() const;
    int getVip() const;
    int64_t getRoleAttrByType(Code type) const;
    int64_t getRoleRecoverValue(Code type) const;
    int64_t getOtherValue(Code type) const;
    std::string getDHDay(int64_t experience) const;
    std::string getDHName(std::optional<int> rankId = {}) const;
    Color getDHNameColor(std::optional<int> rankId = {}, bool secondColor = false) const;
    bool isInLeague() const;
    std::string getPlayerName() const;
    int getRoleLevel() const;
    int64_t getRoleFightPower() const;
    int64_t getLeagueID() const;
};
