#pragma once

#include <string>

#include "config/ColorConfig.h"
#include "engine/core/Format.h"
#include "types/CommType.h"

/// How the award chests look, in the page, the details dialog and the opening show alike.
struct SlgAwardBoxLooks {
    /// One skeleton holds every chest; its clips are "0", the quality and a suffix: "stand", "go", "op2", "opstand".
    static constexpr const char* kChest = "slg_award_box";
    /// Loops over a chest that unlocks or is ready, and over one that is ready.
    static constexpr const char* kOpening = "slg_award_opening";
    static constexpr const char* kDone = "slg_award_done";
    /// Every chest shows the idle of quality 4 until it is first drawn.
    static constexpr int kFirstQuality = 4;
    static constexpr const char* kFirstIdle = "04stand";

    static std::string clip(int quality, const char* suffix) { return formatText("0%d%s", quality, suffix); }
    static Color nameColour(int quality) { return ColorConfig.color(Code(E_TYPE_FOR_COLOR::ATTENDANT), quality); }
};
