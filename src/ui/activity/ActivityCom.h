#pragma once

#include "lib/BaseCom.h"
#include "ui/activity/ActivityContent.h"
#include "ui/activity/ActivityDB.h"

/// Runs the activities and opens their views.
class ActivityCom : public BaseCom {
public:
    ActivityDB& getDB() { return db_; }

    void openActView();
    void openWelfareView();
    void openActById(int activityId);
    void openLotteryView(std::optional<int> contentId = {});
    void openSignInView();
    void openRmbRcgView();
    void openNewGroupBuy();
    bool isOpenAct(int activityId) const;
    bool hasTehui(int contentId) const;
    bool bShowSignInView() const;
    std::optional<int> getLotteryContenId() const;
    std::vector<ActivityContent> getLvGiftLst() const;

private:
    ActivityDB db_;
};
