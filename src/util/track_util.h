#pragma once

#include "engine/core/Value.h"
#include "protocol/track.h"

namespace track_util {

/// Tells the operator what the player has done, with up to six parameters. Before there is a player it does nothing.
void pushActionTrack(TRACK_SYS_ID system, TRACK_TYPE type, const Value::List& parameters = {});

}  // namespace track_util
