#pragma once

#include "config/ConfigTable.h"

/// A speed that a skill's presentation may raise the battle clock to.
struct SkillEditorControllerRow {
    int id = 0;
    double speed = 0;
    FIELDS(id, speed)
};

inline const ConfigTable<SkillEditorControllerRow> SkillEditorControllerConfig{"SkillEditorControllerConfig"};
