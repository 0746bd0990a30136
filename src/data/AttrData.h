#pragma once

#include "engine/core/Geometry.h"
#include "types/AttrTriple.h"
#include "types/CommType.h"
#include "types/GainWay.h"

/// What the tables say about a thing, whichever table it is in. A field that its table lacks is empty.
struct AttrFields {
    std::string name;
    std::string desc;
    /// Paths.
    std::string icon;
    std::string big_icon;
    /// A name under "uires/hud/"; for equipment, the path of its icon.
    std::string tiny_icon;
    E_COLOR_TYPE quality = E_COLOR_TYPE::WHITE;
    int precious = 0;
    int effect_ani = 0;
};

/// Everything that a screen shows of a reward, a cost or an attribute.
struct AttrData {
    E_ROLE_ATTR_TYPE m_type{};
    int sub_type = 0;
    /// The amount as a number, or as a text for the kinds that have a wording of their own.
    Value num;
    int64_t i_num = 0;
    std::string name;
    std::string desc;
    std::string icon;
    Color name_color;
    std::string quality_icon;
    std::vector<GainWay> gain_type;
    std::vector<int> related_tool;
    std::vector<int> related_shop_id;
    /// What must hold before it can be used.
    AttrList condition;

    AttrTriple triple() const { return {m_type, sub_type, i_num}; }
};
