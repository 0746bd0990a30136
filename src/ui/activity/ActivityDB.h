#pragma once

#include <optional>
#include <vector>

#include "ui/activity/ActivityContent.h"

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

private:
    void refreshData();

    std::vector<ActivityContent> records_;
    int specialDrop_ = 0;
};
