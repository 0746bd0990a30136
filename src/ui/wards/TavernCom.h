#pragma once

#include "lib/BaseCom.h"

/// Recruits attendants in the tavern.
class TavernCom : public BaseCom {
public:
    TavernCom();

    /// The pools' counters and the atlas.
    void reqTavernData(Task arrived = {});
    void openTavernUI(int page = 0);
    void reqToExchangeChip(int attendantTid, int64_t count);
};
