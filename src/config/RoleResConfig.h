#pragma once

#include "config/ConfigTable.h"
#include "engine/core/Format.h"
#include "types/AttrTriple.h"
#include "types/CommType.h"

/// Shown while no avatar is worn.
inline constexpr int kSystemAvatar = 1;
/// The title that stands for none.
inline constexpr int kNoTitle = 3000;
/// The figures that everyone starts with.
inline constexpr int kBoyFigure = 6001;
inline constexpr int kGirlFigure = 6002;

/// The categories within the kinds of appearance; they decide the icon and the group in a list.
enum class RoleResType {
    SYSTEM_AVATAR = 0,
    NORMAL_AVATAR = 1,
    SPECIAL_AVATAR = 2,
    ATTENDANT_AVATAR = 3,
    NORMAL_PENDANT = 4,
    SPECIAL_PENDANT = 5,
    NORMAL_FIGURE = 6,
    ITEM_FIGURE = 7,
    /// Its id is the attendant's.
    ATTENDANT_FIGURE = 8,
    /// Its icon is its skeleton.
    ANIMATED = 9,
    /// Its icon is named by its id.
    NAMED_BY_ID = 10,
};

/// An avatar, pendant, title, figure or protagonist skin.
struct RoleResRow {
    int id = 0;
    std::string name;
    std::string desc;
    RoleResType type{};
    E_ROLE_SHAPE_TYPE sub_type{};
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
