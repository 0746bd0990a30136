#pragma once

#include "engine/core/Value.h"

enum class TRACK_SYS_ID { Story = 1, Guide = 2, Mystery = 3 };

/// What a track reports; the comments name its parameters.
enum class TRACK_TYPE {
    // Story.
    eStory_begin = 1,
    eStory_end = 2,
    // Guide group, step.
    eGuide_begin = 3,
    eGuide_end = 4,
    // Dungeon id, dungeon name.
    eMystery_enter = 5,
    eMystery_pasue = 6,
    eMystery_giveup = 7,
    eMystery_win = 8,
    eMystery_lose = 9,
    // Dungeon id, dungeon name, monster id, monster name, stars.
    eMystery_ack_mon = 10,
    // Dungeon id, dungeon name, object id, object name, result code.
    eMystery_trigger = 11,
};

namespace track_util {

/// Tells the operator what the player has done, with up to six parameters. Before there is a player it does nothing.
void pushActionTrack(TRACK_SYS_ID system, TRACK_TYPE type, const Value::List& parameters = {});

}  // namespace track_util
