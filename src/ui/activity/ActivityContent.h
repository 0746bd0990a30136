#pragma once

/// The player's record of one thing that an activity offers.
struct ActivityContent {
    int content_id = 0;
};
