#pragma once

/// Where the player stands with one content of an activity.
enum class ActState { CanGet = 1, Got = 2, CanSubmit = 3, Finish = 4 };

/// The player's record of one thing that an activity offers.
struct ActivityContent {
    int content_id = 0;
    ActState state = ActState::Got;
};
