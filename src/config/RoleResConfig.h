#pragma once

#include "config/ConfigTable.h"
#include "engine/core/Format.h"
#include "types/AttrTriple.h"

/// The title that stands for none.
inline constexpr int kNoTitle = 3000;

/// An avatar, pendant, title, figure or protagonist skin.
struct RoleResRow {
    int id = 0;
    std::string name;
    std::string desc;
    /// The category within its kind, which decides the icon.
    int type = 0;
    /// The kind: an `E_ROLE_SHAPE_TYPE`.
    int sub_type = 0;
    int icon = 0;
    int sort = 0;
    /// 1 when owning the attendant unlocks it.
    int is_need_activate = 0;
    int attendant_tid = 0;
    int roleicon = 0;
    /// The key of its named effect; 0 for none.
    int spine_path = 0;
    /// In ten-thousandths.
    int scale = 10000;
    /// What a title's frame plays; empty for no frame.
    std::string animation_name;
    int is_free = 1;
    int init_wear = 0;
    AttrList add_attr;
    std::string attr_desc;
    std::string source_desc;
    FIELDS(id, name, desc, type, sub_type, icon, sort, is_need_activate, attendant_tid, roleicon, spine_path, scale,
           animation_name, is_free, init_wear, add_attr, attr_desc, source_desc)

    std::string roleiconPath() const { return formatText("uires/icon/roleres/%s.png", roleicon); }
};

inline const ConfigTable<RoleResRow> RoleResConfig{"RoleResConfig"};
