#pragma once

#include "config/LingbaoExchangeConfig.h"
#include "lib/BaseCom.h"

/// The exchanges among the recruit items; it reads the table on each call.
class WardsDB : public BaseCom {
public:
    /// The rows of that direction, by id.
    std::vector<LingbaoExchangeRow> getLBList(LingbaoDirection type) const;
    /// The row of that material and direction; a blank one when there is none.
    LingbaoExchangeRow getLBData(int material, LingbaoDirection type) const;
};
