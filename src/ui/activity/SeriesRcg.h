#pragma once

#include "engine/scene/Component.h"
#include "ui/activity/ActivityContent.h"

class UIer;
class Widget;

/// Turns a panel that holds `panMid4` and `panBottom4` into the series-recharge page of the activities whose
/// `view_type` is 4: recharge goals in two sub-tabs, by each content's `sub_type`. Its cells are copies of the hub's
/// templates `itemDailyLogin` (sub-tab 1), `itemRcg` (sub-tab 2) and `itemRwd`.
class SeriesRcg : public Component {
public:
    /// The activity shown until the hub names one.
    static constexpr int kDefaultActivity = 223;

    SeriesRcg(Node& panel, UIer& hub);
    static SeriesRcg& decorate(Node& panel, UIer& hub, int activityId = kDefaultActivity);
    /// Shows that activity's contents for the current sub-tab.
    void setId(int activityId);
    /// The page's header: time, name, description and backgrounds.
    void initSeries(int activityId);
    /// The sub-tabs' red dots and the list.
    void refresh();
    void refreshRed();
    int getId() const { return activityId_; }
    int getSubType() const { return subType_; }

private:
    void init(int activityId);
    void onCbClicked(int subType);
    std::vector<ActivityContent> recordsOf(int subType) const;
    void initCells();
    Ref<Widget> createTab1Cell(const ActivityContent& record);
    Ref<Widget> createTab2Cell(const ActivityContent& record);
    void fillRewards(Node& row, const ActivityContent& record);
    void bindButtons(Node& cell, int contentId);

    UIer& hub_;
    int activityId_ = kDefaultActivity;
    int subType_ = 1;
};
