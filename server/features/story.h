#pragma once

#include "server/Player.h"

namespace server {

/// The stories a player has completed, and the one under way, which a login starts again.
struct StoryProgress {
    std::set<int> completed;
    /// 0 when none is under way.
    int current = 0;
    FIELDS(completed, current)
};

/// How long a story started on the client is the one under way.
enum class StoryHold {
    /// Until its end is reported: a login in between starts it again (11051).
    UntilItsEnd,
    /// For this moment alone, as a story inside a fight, which a new login must not start again in another one.
    ThisMoment,
};

/// Starts a story on the client (11052), unless it is completed; one held until its end is the one under way.
void pushNewStory(Player& player, int story, StoryHold hold = StoryHold::UntilItsEnd);
/// Marks a story completed and tells the client (11053).
void pushCompletedStory(Player& player, int story);

}  // namespace server
