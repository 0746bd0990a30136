#pragma once

#include "engine/core/Geometry.h"
#include "lib/BaseCom.h"
#include "protocol/talisman.h"
#include "types/Code.h"
#include "ui/talisman/TalismanData.h"

/// The player's talismans.
class TalismanDB : public BaseCom {
public:
    bool existTidTalisman(int tid) const;
    TalismanData parseTalismanData(const TalismanWireRecord& record) const;
    Color getTalismanNameColor(Code quality = 1) const;
    bool checkHasTalismanCanCombine(std::optional<int> position = {}) const;
    bool checkTalismanAllRed() const;
    int getMaxTalismanTotalLv() const;
    int getMaxTalismanTotalStar() const;
};
