#pragma once

#include <optional>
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

/// The activities and the player's progress in them.
class ActivityDB {
public:
    /// A full list: it replaces every record.
    void setActLst(std::vector<ActivityContent> records);
    /// Changed records: each replaces its content's, or is added.
    void updateActLst(const std::vector<ActivityContent>& records);
    void clear();
    const ActivityContent* getActContent(int contentId) const;
    /// The record of that content in that activity.
    std::optional<ActivityContent> getActItemData(int activityId, int contentId) const;

    bool hasGroupBuyOpen() const;
    /// The attendant chosen in the four-pick-one activity; 0 before a choice.
    int get4pick1AttendantId() const;
    int getUnGotNum(int activityId) const;
    /// The running special-drop content; 0 for none.
    int getCurSpecialDup() const;
    /// Whether a content of the activity can be claimed.
    bool checkActiveContenCanSubmit(int activityId) const;
    /// The activity's records: the claimable first, then those under way, then the claimed; each group by the
    /// contents' order and then their ids.
    std::vector<ActivityContent> getActData(int activityId) const;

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

private:
    void refreshData();
    LoginDayRecord loginDay(int day) const;
    std::string signInRcd_;
    int loginCount_ = 0;

    std::vector<ActivityContent> records_;
    int specialDrop_ = 0;
};
