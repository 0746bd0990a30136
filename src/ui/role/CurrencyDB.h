#pragma once

#include "lib/BaseCom.h"
#include "types/AttrTriple.h"

/// The currencies that the player holds.
class CurrencyDB : public BaseCom {
public:
    int64_t getCurrencyValueByType(Code currency) const;
    bool isEnough(Code currency, int64_t amount) const;
    int64_t getGold() const;
    int64_t getDiamond() const;
};
