#pragma once

#include "ui/common/UIer.h"
#include "util/ListViewControlor.h"

/// The seven-day event's points bar and its point awards.
class SevenDayAwardUI : public UIer {
public:
    explicit SevenDayAwardUI(BaseCom* ctrler);

private:
    void placeMarks();
    void fillAward(Node& row, const int& awardId, int index);

    /// Read once: the rows keep the points that the view was opened with.
    int point_ = 0;
    ListViewControlor<int> awards_;
};
