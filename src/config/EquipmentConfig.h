#pragma once

#include "config/ConfigTable.h"
#include "engine/core/Format.h"
#include "types/CommType.h"

/// A kind of equipment.
struct EquipmentRow {
    int tid = 0;
    std::string name;
    std::string desc;
    int icon = 0;
    E_COLOR_TYPE color{};
    int precious = 0;
    int effect_ani = 0;
    int step = 0;
    FIELDS(tid, name, desc, icon, color, precious, effect_ani, step)

    std::string iconPath() const { return formatText("uires/icon/equip/%s.png", icon); }
};

inline const ConfigTable<EquipmentRow> EquipmentConfig{"EquipmentConfig"};

/// The plate under an equipment's step.
inline std::string EquipStepBGLst(E_COLOR_TYPE color) {
    return formatText("uires/equip/bg_step%d.png", std::clamp(int(color), 1, 5));
}
