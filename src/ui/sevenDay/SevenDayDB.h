#pragma once

#include "lib/BaseCom.h"

/// The player's progress in the seven-day event.
class SevenDayDB : public BaseCom {
public:
    int getOpenDay() const;
    bool checkSevenDayRed() const;
};
