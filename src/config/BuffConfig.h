#pragma once

#include "config/ConfigTable.h"
#include "engine/core/Format.h"

/// A buff: what its popup and its announcement say, and the effect that shows it.
struct BuffRow {
    int id = 0;
    std::string name;
    /// Flies up when it is put on; empty for none.
    std::string announce;
    std::string desc;
    int icon = 0;
    /// 1 beneficial, 0 harmful.
    int b_type = 1;
    int type = 1;
    /// `EBatDmgHurtType` of its HP effects.
    int damage_type = 1;
    /// Its effect in the buff display; empty for none.
    std::string spine_anim;
    FIELDS(id, name, announce, desc, icon, b_type, type, damage_type, spine_anim)

    std::string iconPath() const { return formatText("battle/bufficon/%s.png", icon); }
};

inline const ConfigTable<BuffRow> BuffConfig{"BuffConfig"};

/// The buff effects that the buff display treats as states.
namespace BuffEffect {
inline constexpr std::string_view Freeze = "b2002";
inline constexpr std::string_view Nihility = "b2003";
inline constexpr std::string_view TalismanFreeze = "b2029";
}  // namespace BuffEffect
