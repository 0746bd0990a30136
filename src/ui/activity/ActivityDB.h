#pragma once

/// The activities and the player's progress in them.
class ActivityDB {
public:
    bool hasGroupBuyOpen() const;
    int getUnGotNum(int activityId) const;
};
