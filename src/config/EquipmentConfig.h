#pragma once

#include "config/ConfigTable.h"
#include "engine/core/Format.h"
#include "types/AttrTriple.h"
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
    /// Its slot.
    int pos = 0;
    AttrList base_attr;
    /// What a refine level adds, in ten-thousandths of the base.
    int per_attr = 0;
    AttrList decom_value;
    /// The god piece whose step an upgrade of this one aims at; 0 for none.
    int god_recommend = 0;
    /// Of a god piece: the god items that it takes from nothing.
    int64_t god_value = 0;
    FIELDS(tid, name, desc, icon, color, precious, effect_ani, step, pos, base_attr, per_attr, decom_value,
           god_recommend, god_value)

    std::string iconPath() const { return formatText("uires/icon/equip/%s.png", icon); }
};

inline const ConfigTable<EquipmentRow> EquipmentConfig{"EquipmentConfig"};

/// The plate under an equipment's step.
inline std::string EquipStepBGLst(E_COLOR_TYPE color) {
    static constexpr int kPlates[] = {6, 8, 9, 10, 7};
    return formatText("uires/equip/other_zb%d.png", kPlates[std::clamp(int(color), 1, 5) - 1]);
}
