/*
 * Answers which system ids stand in front of an activity or one of its contents. Both overloads
 * first look for a HUD entry in `FuncListConfig`, which settles the answer alone. Without one, an
 * activity goes through rules from the special to the general, and a content builds on the answer
 * for its activity.
 */
#include "config/ActivityScreens.h"

#include <algorithm>

#include "config/ActivitySevenConfig.h"
#include "config/FuncListConfig.h"
#include "config/GameSystemConfig.h"
#include "protocol/dungeon.h"

namespace {

/// A HUD entry that opens an activity, and one that opens a gift offer.
constexpr int kActivityEntry = 1;
constexpr int kOfferEntry = 0;
constexpr int kHubActivity = 1;
constexpr int kWelfareActivity = 2;
constexpr int kWheelKind = 12;
constexpr int kLoginDaysKind = 3;

int systemOf(E_SYSTEM_TYPE type) {
    // A type without a system id becomes 0, and that 0 stays in the caller's list.
    return SystemGate(type).systemId().value_or(0);
}

// Looks through the days of every set, not just the set now running.
bool isSevenDayActivity(int activityId) {
    return std::ranges::any_of(ActivitySevenConfig, [activityId](const ActivitySevenRow& day) {
        const std::vector<int> activities = day.activities();
        return std::ranges::find(activities, activityId) != activities.end();
    });
}

}  // namespace

std::vector<int> screensOffering(const ActivityRow& activity) {
    for (const FuncListRow& entry : FuncListConfig) {
        if (entry.entry_type == kActivityEntry && entry.activity_id == activity.id) return {entry.gamesystem_id};
    }
    if (isSevenDayActivity(activity.id)) return {systemOf(E_SYSTEM_TYPE::SEVENDAY)};
    // The first rule that matches returns, so a group buy whose `type` is 1 is not listed under
    // the hub.
    if (activity.groupbuy_flag > 0) return {systemOf(E_SYSTEM_TYPE::NEW_GROUP_BUY)};
    // The elite stars' awards are a tab of the hub and the award view of the dungeon's screen.
    if (activity.id == DungeonRule::kProgressAwardActivity) {
        return {systemOf(E_SYSTEM_TYPE::ACTIVITY), systemOf(E_SYSTEM_TYPE::DUP)};
    }
    if (activity.type == kHubActivity) return {systemOf(E_SYSTEM_TYPE::ACTIVITY)};
    if (activity.type == kWelfareActivity) return {systemOf(E_SYSTEM_TYPE::WELFARE)};
    return {};
}

std::vector<int> screensOffering(const ActivityContentRow& content) {
    for (const FuncListRow& entry : FuncListConfig) {
        if (entry.entry_type == kOfferEntry && entry.content_id == content.id) return {entry.gamesystem_id};
    }
    // Tested after the HUD entries, so a wheel content that an offer entry names still gets that
    // entry's function.
    if (content.type == kWheelKind) return {};
    const ActivityRow* activity = ActivityConfig.find(content.activity_id);
    // An unknown activity starts from an empty list, and login days still get their own screen
    // below. In a welfare activity they end up with both, welfare first.
    std::vector<int> screens = activity ? screensOffering(*activity) : std::vector<int>{};
    if (content.type == kLoginDaysKind) screens.push_back(systemOf(E_SYSTEM_TYPE::SIGN_IN));
    return screens;
}
