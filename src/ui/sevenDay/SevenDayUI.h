#pragma once

#include <set>

#include "protocol/activity.h"
#include "ui/common/UIer.h"
#include "util/ListViewControlor.h"

/// The seven-day event's page: a tab for each event day, each day with up to three activities and its discounted
/// goods.
class SevenDayUI : public UIer {
public:
    enum Tab { ACT_1 = 1, ACT_2 = 2, ACT_3 = 3, SHOP = 4 };

    explicit SevenDayUI(BaseCom* ctrler);
    void onSecondEvent(double dt) override;
    void onClose() override;

    int getSelectedDay() const { return day_; }
    int getSelectedTab() const { return tab_; }
    /// The activity whose contents and head show: the tab's, or the day's first on the goods tab.
    int selectedActivity() const;

private:
    void rebuildAll();
    void refreshDayList();
    void fillDay(Node& entry, const int& day, int index);
    void selectDay(int day);
    void refreshTabs();
    void selectTab(int tab);
    void refreshHead();
    void refreshTime();
    void askEndedActivity();
    void refreshContent();
    void fillContent(Node& row, const ActContent& record, int index);
    void refreshGoods();
    void onClaimed();

    int day_ = 1;
    int tab_ = ACT_1;
    int endedActivity_ = 0;
    std::set<int> askedEnded_;
    ListViewControlor<int> days_;
    ListViewControlor<ActContent> contents_;
};
