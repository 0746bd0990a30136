#pragma once

#include "lib/BaseCom.h"

/// Runs the seven-day event: asks for its data, claims its point awards and opens its three views.
class SevenDayCom : public BaseCom {
public:
    SevenDayCom();

    /// Sends 21100; the kept handler stores the reply before `done` runs.
    void reqToSevenDayData(Task done = {});
    /// Asks for the data again on any reply, so that a refused claim still refreshes.
    void reqToGetSevenDayPointAward(int awardId, Task done = {});
    bool isSevenDayActOpen() const;
    void openSevenDayUI();
    void openSevenDayRankUI();
    void openSevenDayAwardUI();
};
