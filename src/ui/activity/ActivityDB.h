#pragma once

#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "ui/activity/ActivityContent.h"

/// A login day's reward as the login-days list shows it; built by the store, never received.
struct LoginDayRecord {
    int id = 8;
    int content_id = 8001;
    int day = 0;
    int total = 0;
    /// The number of login days.
    int progress = 0;
    ActState state = ActState::Got;
    std::string name;
    std::string desc;
};

/// The investment as the server last told it; `day` 0 until it is bought.
struct InvestmentData {
    int day = 0;
    std::vector<int> got_awards;
    int round = 1;
    /// 1 while a reached day waits to be claimed.
    int red_flag = 0;
};

/// A treasure bowl's record; `accu_recharged` is absent until the server counts one.
struct BowlData {
    int left = 0;
    std::optional<int64_t> accu_recharged;
    std::vector<int> got_award;
    std::vector<std::string> roll_log;
};

/// The activities, named where the code treats one apart.
namespace E_ACT_ID {
inline constexpr int BIND_PHONE = 6;
inline constexpr int REAL_NAME = 7;
inline constexpr int LOGIN_DAYS = 8;
inline constexpr int NOTICE = 10;
inline constexpr int TIMED_GIFT = 13;
inline constexpr int MANA = 14;
inline constexpr int DAILY_SIGN = 15;
inline constexpr int NEZHA_IS_COMING = 16;
inline constexpr int NEZHA_IS_FLYING = 21;
inline constexpr int INVESTMENT = 22;
inline constexpr int NEZHA_IS_COMING2 = 27;
inline constexpr int SUPPLY = 29;
inline constexpr int UPDATE_NOTICE = 214;
inline constexpr int FIRST_RECHARGE_GIFT = 225;
inline constexpr int OFFICIAL_ACCOUNT = 9001;
inline constexpr int FUND = 9003;
inline constexpr int SPECIAL_OFFER = 9999;
inline constexpr int HONORABLE_GIFTS = 20009;
}  // namespace E_ACT_ID

/// The activities whose red dot stands until the player has read them.
inline constexpr int E_CHECK_READ_ACT[] = {E_ACT_ID::NOTICE, E_ACT_ID::UPDATE_NOTICE, E_ACT_ID::SPECIAL_OFFER};
bool isCheckReadAct(int activityId);

/// The kinds of content (`ActivityContentConfig.type`) that the store and the hub treat apart.
namespace E_ACT_CONTENT_KIND {
inline constexpr int RMB_PACK = 9;
inline constexpr int WHEEL = 12;
inline constexpr int VIP_BOWL = kVipBowlKind;
inline constexpr int RECHARGE_BOWL = kRechargeBowlKind;
inline constexpr int SPECIAL_DROP = 24;
inline constexpr int EXCHANGE = 25;
inline constexpr int PICK_PREVIEW = 26;
inline constexpr int PICK_ACTIVE = 27;
}  // namespace E_ACT_CONTENT_KIND

/// The player's activity state as the server last told it: a record per open content, the read activities, the
/// sign-in and login days, and the data of the special kinds. It sends nothing; `ActivityCom` feeds it.
class ActivityDB {
public:
    ActivityDB();

    // ---- Records
    /// A full list: each record is marked new where it differs, then it replaces every record.
    void setActLst(std::vector<ActivityContent> records);
    /// Changed records: marked new where they differ, each replaces its content's or is added; the rest stay.
    void updateActLst(std::vector<ActivityContent> records);
    /// Stores one record: in place of its content's, or at the end.
    void updateActData(ActivityContent record);
    /// Takes the list as it stands, without marks or refresh.
    void resetActList(std::vector<ActivityContent> records);
    /// Derives the client's states again: the phone and real-name contents, sold-out packs, expired offers, the
    /// current special ids and the open welfare activities.
    void refreshData();
    /// Logout: the bowls, the special ids and the four-pick-one choice.
    void resetData();
    /// Logout: everything of the account, so that the next one starts from its own replies. The running time window
    /// and the check reds belong to the device and stay.
    void clear();

    const ActivityContent* getActContent(int contentId) const;
    /// The record of that content (the activity is not looked at).
    std::optional<ActivityContent> getActItemData(int activityId, int contentId) const;
    const std::vector<ActivityContent>& getActLst() const { return records_; }
    /// Clears the new mark of the records that a list has shown.
    void clearNew(int contentId);

    /// A content is open while it has a record that has not expired.
    bool isContentOpen(int contentId) const;
    /// An activity is open while one of its contents is; the review hides some.
    bool isOpen(int activityId) const;
    /// The kind of the activity's first content; -1 without one.
    int getContentType(int activityId) const;
    /// The activity's records: claimable first, then under way, then claimed; each group by `order`, then id.
    std::vector<ActivityContent> getSimpleActData(int activityId) const;
    /// The same; activity 8's are login days and are given by `getLoginActData`.
    std::vector<ActivityContent> getActData(int activityId) const;
    /// The first claimable record, else the last.
    std::optional<ActivityContent> getNextData(int activityId) const;
    /// Whether a content of the activity can be claimed.
    bool checkActiveContenCanSubmit(int activityId) const;

    // ---- Sign-in and login days
    /// The server sends day 1 last; the store keeps it first.
    void setSignInRcd(const std::string& sign);
    const std::string& getSignInRcd() const { return signInRcd_; }
    /// Whether login day `day` (from 1) is signed.
    bool isSignIn(int day) const;
    void setLoginCount(int count) { loginCount_ = count; }
    int getLoginCount() const { return loginCount_; }
    /// The login days of the page that holds the first unsigned day from day 8: claimable, then ahead, then signed.
    std::vector<LoginDayRecord> getLoginActData() const;
    /// Login days 1 to 7, in order.
    std::vector<LoginDayRecord> get7DayLst() const;

    // ---- Read list and check reds
    void setReadLst(std::vector<int> ids) { readLst_ = std::move(ids); }
    const std::vector<int>& getReadLst() const { return readLst_; }
    void addReadAct(int activityId) { readLst_.push_back(activityId); }
    bool isRead(int activityId) const;
    /// A flag that adds a red dot while the activity has an unfinished content; tells the HUD.
    void setActCheckRed(int activityId, bool flag);
    bool getActCheckRed(int activityId) const;

    // ---- Red dots
    /// The red count of an activity.
    int getUnGotNum(int activityId) const;
    /// 1 while a time window is running and not claimed.
    int getManaRed() const;

    // ---- Welfare hub
    const std::vector<int>& getWelfareIds() const { return welfareOpenIds_; }

    // ---- Special ids
    /// The running special-drop content; 0 for none.
    int getCurSpecialDup() const { return specialDrop_; }
    /// The four-pick-one preview content and the active one; 0 for none.
    std::pair<int, int> getAttendantActContentId() const { return {pickPreview_, pickActive_}; }

    // ---- Growth fund
    void setFundData(int bought, int64_t total);
    bool isFundBought() const { return fundBought_ == 1; }
    int getFundBought() const { return fundBought_; }
    void setFundBought(int bought) { fundBought_ = bought; }
    int64_t getFundTotal() const { return fundTotal_; }
    void setFundTotal(int64_t total) { fundTotal_ = total; }

    // ---- Investment
    /// Takes the 21056 reply: the round within the table and the red flag.
    void setInvestmentData(const s2c_activity_investment& reply);
    const InvestmentData& getInvestmentActData() const { return investment_; }

    // ---- Lucky wheel
    void setPoolData(int64_t pool) { pool_ = pool; }
    int64_t getPoolData() const { return pool_; }
    void setTdyLdTimes(int times) { todayTimes_ = times; }
    int getTdyLdTimes() const { return todayTimes_; }
    void setLog(std::vector<std::string> log) { wheelLog_ = std::move(log); }
    const std::vector<std::string>& getLog() const { return wheelLog_; }

    // ---- Treasure bowls, by kind
    /// Keeps the stored log when the new record brings none.
    void setJuData(int kind, BowlData record);
    void resetJuData();
    const BowlData& getJuData(int kind) const;
    int getRemainTimes(int kind) const { return getJuData(kind).left; }
    int64_t getJuTotalRcg(int kind) const { return getJuData(kind).accu_recharged.value_or(0); }
    const std::vector<std::string>& getJuLog(int kind) const { return getJuData(kind).roll_log; }
    /// Puts a pushed entry at the top of the log.
    void addJuLog(int kind, std::string entry);
    const std::vector<int>& getAwardLst(int kind) const { return getJuData(kind).got_award; }
    /// The recharge bowl's casts that the recharge so far allows and that are not taken.
    int JuNowRemainTimes(int activityId, int kind) const;

    // ---- Time windows of content 1401
    const std::vector<int>& gotManaLst() const { return gotMana_; }
    void setGotManaLst(std::vector<int> list) { gotMana_ = std::move(list); }
    bool hasGot(int index) const;
    void addGotIdx(int index);
    int getSpecialIndex() const { return specialIdx_; }
    void setSpecialIndex(int index) { specialIdx_ = index; }
    /// The running window, 1 first; 0 between windows.
    int getCurMana() const { return curMana_; }
    void setCurMana(int index) { curMana_ = index; }

    // ---- Four-pick-one
    int get4pick1AttendantId() const { return pickChoice_; }
    void set4pick1AttendantId(int tid) { pickChoice_ = tid; }

    // ---- Group buy
    const std::vector<int>& getAllGroudBuyList() const { return groupBuys_; }
    bool hasGroupBuyOpen() const;

private:
    void markNew(ActivityContent& record) const;
    void rebuildIndex();
    LoginDayRecord loginDay(int day) const;
    /// The daily record "act_daily_red" of the activity is not set today.
    bool dailyRedDue(int activityId) const;
    int bowlRed(int activityId, int kind, int found) const;

    std::vector<ActivityContent> records_;
    std::unordered_map<int, size_t> index_;
    std::vector<int> readLst_;
    std::string signInRcd_;
    int loginCount_ = 0;
    std::vector<int> welfareIds_;
    std::vector<int> welfareOpenIds_;
    std::map<int, bool> checkRed_;
    int specialDrop_ = 0;
    int pickPreview_ = 0;
    int pickActive_ = 0;
    int pickChoice_ = 0;

    int fundBought_ = 0;
    int64_t fundTotal_ = 0;
    InvestmentData investment_;
    int64_t pool_ = 0;
    int todayTimes_ = 0;
    std::vector<std::string> wheelLog_;
    std::map<int, BowlData> bowls_;
    std::vector<int> gotMana_;
    int specialIdx_ = 0;
    int curMana_ = 0;
    std::vector<int> groupBuys_;
};
