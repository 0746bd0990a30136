#pragma once

#include "ui/activity/ActivityContent.h"
#include "ui/common/UIer.h"

class ActivityCom;
class ActivityDB;
class CheckBox;
class ListView;

/// The activity hub: a strip of tabs, one per open activity of hub 1 in `order`, over the focused activity's page. A
/// page is a board (header and content list), the fund board, the treasure-bowl page, the four-pick-one page, the
/// series-recharge panel or an embedded page view, by the activity's `view_type` and first content's kind.
class ActivityView : public UIer {
public:
    ActivityView(ActivityCom* ctrler, std::optional<int> activityId = {});

    void refresh() override;
    /// The position of the focused tab, from 1.
    int getCurActIdx() const { return curActIdx_; }
    /// The activity whose page was built last.
    int getCurActId() const { return actId_; }

    // ---- Pages of the special kinds
    /// Redraws the treasure-bowl page of that activity.
    void initJubaopen(int activityId, int kind);
    /// Takes a bowl's whole log.
    void updateLog(const std::vector<std::string>& log, int kind);

private:
    void initTop(bool first);
    void onActClicked(CheckBox& tab);
    void initMid(int activityId);
    void initHeader(Node& board, int activityId);
    void scheduleLeftTime(int activityId, Node& txtTime);
    void dealwithPageToView(int activityId);
    void onNextClicked();
    void setFocusEffect(CheckBox& tab);
    bool showsRed(int activityId) const;

    // ---- Pages that other parts of the feature fill
    void initFundPage(int subTab);
    void initAttendantAct(int activityId);
    /// The board's content list: rebuilt when the activity changes, a record is new, or `force`.
    void initBottom(Node& bottom, int activityId, bool force = false);
    void fillCell(Node& cell, const ActivityContent& record);
    void fillGiftCode(Node& cell, const ActivityContent& record);
    void fillExchange(Node& cell, const ActivityContent& record);
    void buy(const ActivityContent& record);

    ActivityCom& ctrler_;
    ActivityDB& db_;
    int curActIdx_ = 1;
    Weak<CheckBox> curCb_;
    int actId_ = 0;
    int curActId_ = 0;
    int subCb_ = 1;
    Weak<Action> countdown_;
    Weak<Node> pan4_;
};
