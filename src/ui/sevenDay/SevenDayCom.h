#pragma once

#include "lib/BaseCom.h"

/// Runs the seven-day event.
class SevenDayCom : public BaseCom {
public:
    void openSevenDayUI();
    void openSevenDayRankUI();
    bool isSevenDayActOpen() const;
    void reqToSevenDayData(Task done = {});
};
