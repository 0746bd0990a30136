#pragma once

#include "lib/BaseCom.h"
#include "types/AttrTriple.h"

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
};
