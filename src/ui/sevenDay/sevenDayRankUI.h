#pragma once

#include "config/ActivitySevenConfig.h"
#include "ui/common/UIer.h"
#include "util/ListViewControlor.h"

/// The seven-day event's rankings: each event day's board, its first three players and its place rewards.
class sevenDayRankUI : public UIer {
public:
    explicit sevenDayRankUI(BaseCom* ctrler);
    void onSecondEvent(double dt) override;

    int getSelectedDay() const { return day_; }

private:
    void refreshDayList();
    void fillDay(Node& entry, const int& day, int index);
    void selectDay(int day);
    void refreshHead();
    void refreshTime();
    void askBoard();
    void showBoard();
    void fillBand(Node& row, const SevenRankBand& band, int index);

    int day_ = 1;
    ListViewControlor<int> days_;
    ListViewControlor<SevenRankBand> bands_;
};
