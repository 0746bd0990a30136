#pragma once

#include "engine/core/Geometry.h"

/// An attendant as the player has it, or would get it.
struct AttendantData {
    int tid = 0;
    int breach = 0;
    int lv = 1;
    int64_t power = 0;
    int skin_id = 0;
};

/// A skill as it is shown; its id is 0 when there is no such skill.
struct SkillData {
    int id = 0;
    int lv = 0;
    std::string name;
    std::string desc;
    std::string icon;
    std::string quality_icon;
    std::string quality_icon_board;
    Color name_color;
};
