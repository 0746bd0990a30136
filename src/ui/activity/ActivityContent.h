#pragma once

#include "protocol/activity.h"

/// The player's record of one thing that an activity offers.
using ActivityContent = ActContent;
