#pragma once

#include "config/ActivityContentConfig.h"
#include "config/MealWindows.h"
#include "engine/core/Geometry.h"
#include "lib/BaseCom.h"
#include "ui/activity/ActivityContent.h"
#include "ui/activity/ActivityDB.h"

class Node;
class Text;

/// An activity's period as its page shows it.
struct ActTimeText {
    std::string text;
    Color color = Color::rgb(0xffffff);
};

/// Runs the activities: asks the server for the records and the special kinds' data, gates every claim, purchase
/// and exchange, tells an activity's time, totals the red dots and opens the activity views. The store is `getDB`.
class ActivityCom : public BaseCom {
public:
    ActivityCom();
    void clear() override;
    void update(double dt) override;
    ActivityDB& getDB() { return db_; }
    const ActivityDB& getDB() const { return db_; }
    /// Logout: the fund's red dot stands again.
    void reset();
    /// Derives the store's states again and redraws the open views.
    void refreshData();

    // ---- Records
    void c2s_activity_info(Task done = {});
    /// Asks for one activity's records (21051); the kept handler stores them before `done` runs.
    void c2s_activity_infobyId(int activityId, Task done = {});
    void c2sGetReadList(Task done = {});
    void c2sRead(int activityId, Task done = {});
    bool isRead(int activityId) const { return db_.isRead(activityId); }
    /// Claims a content's reward, unless the VIP level is too low or the fund it needs is not bought.
    void c2sGetReward(int contentId, Done done = {});
    /// Claims login day `day`.
    void c2sGetSignInReward(int day, Done done = {});
    /// Claims a gift code's content with the code.
    void c2sExchangeGift(int contentId, const std::string& code);
    /// Exchanges once, or as often as the count picker says.
    void onCheckExechange(int contentId);
    void c2sActivityExChange(int contentId, int64_t count, Task done = {});
    /// Whether a gift bag may be bought; toasts what it lacks.
    bool checkActCanBuy(int contentId) const;
    /// The player's own conditions of a content: attendant, VIP level, recharge and cards.
    bool checkContentExtCdn(int contentId, bool showTips) const;
    /// What the player has paid for, as the contents' recharge conditions ask it.
    ActivityContentRow::Payments paymentsOf() const;

    // ---- Queries
    bool isOpenAct(int activityId) const { return db_.isOpen(activityId); }
    /// Whether the content has a record that has not expired.
    bool isAcContentOpen(int contentId) const { return db_.isContentOpen(contentId); }
    /// The activity hub's tabs: open, hub 1, shown, by `order`.
    std::vector<int> getActIds() const;
    /// The open activities that no hub shows.
    std::vector<int> getHideActIds() const;
    std::vector<int> getWelfareIds() const { return db_.getWelfareIds(); }
    /// Positions from 1.
    std::optional<int> getActIdx(std::optional<int> activityId) const;
    std::optional<int> getWelfareIdx(std::optional<int> activityId) const;
    std::optional<int> getCanSubmitActivityIdx() const;
    std::optional<int> getCanSubmitWelfareIdx() const;
    /// The goal of a content: the last entry of its `value`.
    int64_t getTotalStep(int contentId) const;
    /// The period's text and colour; `showClock` absent or true always shows the time of day.
    ActTimeText getShowTime(int activityId, std::optional<bool> showClock = {}, bool noYear = false) const;
    /// When the activity ends, in seconds of the server's clock.
    int64_t getEndTime(int activityId) const;
    /// The red count of the first hub activity that has one.
    int getActRedNum() const;
    int getWelfareRedNum() const;
    std::vector<ActivityContent> getLvGiftLst() const;
    /// The special offer's first record that is neither finished nor expired.
    std::optional<ActivityContent> getLvGiftData() const;
    bool hasTehui(int contentId) const;
    std::string getSpecialActKey(int activityId, int contentId) const;
    void open(int activityId, int contentId);
    bool hasOpen(int activityId, int contentId) const;

    // ---- Openers
    void openActById(int activityId);
    void openActView(std::optional<int> activityId = {});
    void openWelfareView(std::optional<int> activityId = {});
    void openRmbRcgView(std::optional<ActivityContent> offer = {});
    void openRankComAwardPreView(int myRank, int awardType);

    // ---- Growth fund
    void c2sGetFund(Task done = {});
    bool getFundRed() const { return fundRed_ && !db_.isFundBought(); }
    void setFundRed(bool flag) { fundRed_ = flag; }
    /// The fund's rewards still to reach, and those claimed: the first reward's numbers summed.
    int64_t getFundToGet() const;
    int64_t getFundGot() const;

    // ---- Investment
    void reqToGetInvestmentData(Task done = {});
    void reqToGetInvestmentAward(int day, Task done = {});
    const InvestmentData& getInvestmentActData() const { return db_.getInvestmentActData(); }

    // ---- Lucky wheel
    std::optional<int> getLotteryContenId() const;
    void openLotteryView(std::optional<int> contentId = {});
    void c2sGetLotteryData(int contentId, Task done = {});
    void c2sDrawAward(int contentId, Callback<void(const s2c_wheel_draw&)> done = {});

    // ---- Treasure bowls
    void c2sGetJuData(Task done = {});
    void c2sGetDailyJuData(Task done = {});
    void c2sCasting(int contentId = 1000601, Callback<void(const s2c_bowl_cast&)> done = {});
    void c2sDailyCasting(int contentId = 900801, Callback<void(const s2c_bowl_cast&)> done = {});
    void openRewardText(int64_t amount, double rate);
    /// Keeps every touch off the screen for a while, as a cast plays; `unblockTouches` ends it sooner.
    void blockTouches(double seconds);
    void unblockTouches();
    bool touchesBlocked() const { return bool(touchBlock_); }
    int getVipBowlActivity() const { return vipBowl_; }
    int getRechargeBowlActivity() const { return rechargeBowl_; }

    // ---- Time windows
    void c2sGetManaData(Task done = {});
    void c2sGetMana(int index, Done done = {});
    /// The meal windows, slot 1 first.
    const std::vector<MealWindow>& getManaWindows() const { return windows_; }
    /// The five-second check of the windows, at `now` seconds into the game day.
    void checkManaWindows(int now);

    // ---- Four-pick-one
    /// Asks for the choice with attendant 0, or chooses; `done` hears the reply's code.
    void reqActivity4pick1(int contentId, int attendantId, Done done = {});
    void check4pick1ActSelect();
    void check4Pick1OnActOpen();
    void openAttendantActSelectUI();

    // ---- Group buy and login days
    int getGroupbuyRed() const;
    void openNewGroupBuy();
    std::vector<LoginDayRecord> get7DayLst() const { return db_.get7DayLst(); }
    int get7CanSubmitNum() const;
    bool bShowSignInView() const;
    void openSignInView();

    // ---- Content cells
    /// A go button's title: the number and name of the content's first `param` triple, else "前往".
    std::string getGoLabel(int contentId) const;
    void updateActityItemDesBgStyle(Node* board, int contentId) const;
    void updateActityItemGotoBtnStyle(Node* button, int contentId) const;
    void updateActityItemCountBgStyle(Node* panel, Node* progress, int contentId) const;

private:
    void onFullList(const s2c_activity_info& record);
    void onUpdate(const s2c_activity_update& record);
    void requestBowl(int kind, Task done);
    /// The first rewards' numbers summed over the fund's contents in that state.
    int64_t fundRewardsIn(ActState state) const;
    /// Runs the four-pick-one check once the first full list has come.
    void afterFirstList(Task task);
    void waitForHome(Task task);
    std::optional<int> positionOf(const std::vector<int>& ids, std::optional<int> activityId) const;
    std::optional<int> firstWithRed(const std::vector<int>& ids) const;

    ActivityDB db_;
    bool fundRed_ = true;
    bool hasInitActData_ = false;
    bool pickWaiting_ = false;
    std::vector<Task> afterFirstList_;
    int vipBowl_ = 10006;
    int rechargeBowl_ = 9008;
    std::vector<MealWindow> windows_;
    double sinceCheck_ = 0;
    TimerId touchBlock_;
};
