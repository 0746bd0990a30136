#pragma once

#include "ui/common/UIer.h"

class Widget;

/// The pages that the activity hub embeds in its page holder, each for one activity of `view_type` 6, and the
/// series-recharge panel of `view_type` 4. The hub creates them; each builds its own content.

/// The investment of activity 22: buy it as product 998, then claim a day at a time.
class InvestmentActUI : public UIer {
public:
    InvestmentActUI();
};

/// The kill-monster ranking of an activity that has a `RankCommonListConfig` row.
class ActivityKillMon : public UIer {
public:
    ActivityKillMon(const Node& cellTemplate, const Node& rewardTemplate, int activityId, Node* bar);
};

/// The honourable-gifts shop of an activity whose `act_type` is 10, with two sub-tabs.
class activityHonorableGifts : public UIer {
public:
    activityHonorableGifts(const Node& cellTemplate, const Node& rewardTemplate, int activityId, Node* bar);
};

/// Turns a panel that holds `panMid4` and `panBottom4` into the series-recharge page, built from the hub's templates.
class SeriesRcg : public Component {
public:
    using Component::Component;
    static SeriesRcg& decorate(Node& panel, UIer& hub);
    /// Shows that activity's contents for the current sub-tab.
    void setId(int activityId);
    /// The page's header: time, name, description and backgrounds.
    void initSeries(int activityId);
    /// The sub-tabs' red dots and the list.
    void refresh();
};
