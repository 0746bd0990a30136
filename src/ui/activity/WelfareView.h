#pragma once

#include "ui/activity/ActivityContent.h"
#include "ui/activity/ActivityDB.h"
#include "ui/common/UIer.h"

class ActivityCom;
class ActivityDB;
class CheckBox;
class ListView;
class Spine;
class Widget;

/// The welfare hub: a strip of tabs, one per open welfare activity (hub 2) in `order`, over the focused activity's
/// header and rows. The login days, the meal windows and the monthly sign-in grid have pages of their own.
class WelfareView : public UIer {
public:
    WelfareView(ActivityCom* ctrler, std::optional<int> activityId = {});

    void refresh() override;
    void onClose() override { destroy(); }
    /// Hides at once and stops hearing the controller, then empties the lists a few rows a step before it goes.
    void destroy(Task closed = {}) override;

    /// The position of the focused tab, from 1.
    int getCurActIdx() const { return curActIdx_; }
    /// The activity whose rows the lists show; 0 before the first.
    int getCurActId() const { return curActId_; }
    /// While set, refreshes are used up without effect.
    bool isIntercepting() const { return intercept_; }
    bool isAnimating() const { return isAnim_; }

    // ---- The meal page
    /// Runs the task now, or when the claim's animation ends.
    void addCallback(Task task);
    void executeCallback();
    /// Redraws the tabs and so the page; while a meal is eaten, when it has been.
    void updateManaView();
    void initManaView();
    /// Eats in the window `slot`, or makes a passed one up for its price.
    void getMana(Widget& button, int slot, bool makeUp);

private:
    void initTop();
    void onActClicked(CheckBox& tab);
    void initMid(int activityId);
    void onGroupClicked();
    void initBottom(int activityId);
    void initLoginList(ListView& list);
    Ref<Widget> createItem(int contentId, int activityId, const ActivityContent& record);
    Ref<Widget> createRewardItem(const AttrTriple& thing, int discount = 0);
    void fillRewards(Node& cell, const AttrList& things, int discount = 0);
    /// The title, the state's buttons and stamp, the rewards and the claim.
    void fillClaimRow(Widget& cell, const ActivityContent& record);
    void fillSimple(Widget& cell, const ActivityContent& record);
    void fillRmbPack(Widget& cell, const ActivityContent& record);
    void fillSpecial(Widget& cell, const ActivityContent& record);
    void fillGiftCode(Widget& cell, int activityId);
    void fillLoginDay(Widget& cell, const LoginDayRecord& record);
    void buyPack(int contentId, bool limited);

    ActivityCom& ctrler_;
    ActivityDB& db_;
    int curActIdx_ = 1;
    int curActId_ = 0;
    Weak<CheckBox> curCb_;
    bool intercept_ = false;
    bool forceRfs_ = true;
    bool isAnim_ = false;
    std::vector<Task> callbacks_;
    Weak<Action> countdown_;
    std::optional<double> gotoBaseY_;
    /// The meal page, once drawn.
    Weak<Node> manaPage_;
    Weak<Spine> manaAnim_;
};
