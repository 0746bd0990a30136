#pragma once

#include "lib/BaseCom.h"
#include "ui/activity/ActivityContent.h"
#include "ui/activity/ActivityDB.h"

class Node;

/// Runs the activities and opens their views.
class ActivityCom : public BaseCom {
public:
    ActivityCom();
    void clear() override { db_.clear(); }
    ActivityDB& getDB() { return db_; }

    void openActView();
    void openWelfareView();
    void openActById(int activityId);
    void openLotteryView(std::optional<int> contentId = {});
    void openSignInView();
    void openRmbRcgView(std::optional<ActivityContent> offer = {});
    void openNewGroupBuy();
    bool isOpenAct(int activityId) const;
    /// Whether the content has a record that has not expired.
    bool isAcContentOpen(int contentId) const;
    /// When the activity ends, in seconds of the server's clock.
    int64_t getEndTime(int activityId) const;
    bool hasTehui(int contentId) const;
    bool bShowSignInView() const;
    std::optional<int> getLotteryContenId() const;
    std::vector<ActivityContent> getLvGiftLst() const;
    /// The special offer's first record that is neither finished nor expired.
    std::optional<ActivityContent> getLvGiftData() const;
    void c2sGetReadList(Task done = {});
    void c2sGetManaData(Task done = {});
    void c2sGetJuData(Task done = {});
    void c2sGetDailyJuData(Task done = {});
    void reqToGetInvestmentData(Task done = {});
    void refreshData();
    void reset();
    int getActRedNum() const;
    int getWelfareRedNum() const;
    int get7CanSubmitNum() const;
    int getGroupbuyRed() const;
    void openRankComAwardPreView(int myRank, int awardType);
    void c2sActivityExChange(int contentId, int64_t count);
    /// Whether a gift bag may be bought; toasts what it lacks.
    bool checkActCanBuy(int contentId) const;
    /// The goal of a content: the last entry of its `value`.
    int64_t getTotalStep(int contentId) const;
    void updateActityItemDesBgStyle(Node& board, int contentId) const;
    void updateActityItemGotoBtnStyle(Node& button, int contentId) const;
    /// Claims a content's reward, unless the VIP level is too low for it.
    void c2sGetReward(int contentId, Done done = {});
    /// Asks for every activity's records (21050); the kept handler stores them before `done` runs.
    void c2s_activity_info(Task done = {});
    /// Asks for one activity's records (21051).
    void c2s_activity_infobyId(int activityId, Task done = {});
    /// Claims a login day's reward, unless the VIP level is below the login days' content.
    void c2sGetSignInReward(int day, Done done = {});

private:
    ActivityDB db_;
};
