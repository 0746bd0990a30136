#pragma once

#include <vector>

#include "ui/activity/ActivityContent.h"

/// The activities and the player's progress in them.
class ActivityDB {
public:
    bool hasGroupBuyOpen() const;
    int getUnGotNum(int activityId) const;
    /// The running special-drop content; 0 for none.
    int getCurSpecialDup() const;
    /// Whether a content of the activity can be claimed.
    bool checkActiveContenCanSubmit(int activityId) const;
    /// The activity's records, the claimable first.
    std::vector<ActivityContent> getActData(int activityId) const;
};
