#pragma once

/// The world's timed activities.
enum class SLG_ACT_TYPE { MON_INVADE = 1, PRECIOUS_MINE = 2 };
enum class SLG_ACT_STATE { NOT_OPEN = 0, READY = 1, OPEN = 2, FINISH = 3 };
