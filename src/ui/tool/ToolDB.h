#pragma once

#include "engine/core/Geometry.h"
#include "lib/BaseCom.h"

/// The items in the bag.
class ToolDB : public BaseCom {
public:
    /// The talisman that a talisman card gives.
    static int getCardToTalismanId(int tid);
    int64_t getToolNum(int tid) const;
    std::string getToolName(int tid) const;
    Color getToolNameColor(int tid) const;
};
