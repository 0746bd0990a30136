#pragma once

#include "config/ConfigTable.h"
#include "engine/core/Geometry.h"
#include "types/AttrTriple.h"
#include "types/CommType.h"
#include "types/GainWay.h"
#include "types/ToolType.h"

/// What chips compose into, and how many it takes; in the table, `[[kind, id, count], chips]`.
struct ChipCompose {
    AttrTriple target;
    int64_t need = 0;
    FIELDS(target, need)

    explicit operator bool() const { return need > 0; }
};

/// A kind of item.
struct ItemRow {
    int tid = 0;
    std::string name;
    std::string desc;
    E_TOOL_TYPE type{};
    int subtype = 0;
    E_COLOR_TYPE color{};
    int icon = 0;
    int icon2 = 0;
    /// For prices; when empty, the full icon serves.
    std::string tiny_icon;
    /// The bag page, 1 to 4, and the rank on it.
    int page = 0;
    int sort = 0;
    int use_in_bag = 0;
    /// Its bag slot shows a red mark.
    int use_mark = 0;
    /// Above 0, several can be used at once.
    int usebatch = 0;
    /// The bag offers to compose it.
    int show_merge = 0;
    int precious = 0;
    /// 2 to 6 choose a highlight animation.
    int effect_ani = 0;
    int is_show_red = 0;
    int effect = 0;
    /// What must hold before it can be used.
    AttrList condition;
    std::vector<GainWay> gain_type;
    std::vector<int> related_tool;
    std::vector<int> related_shop_id;
    /// What using it gives, or the choices that it offers.
    AttrList effect_param;
    ChipCompose chip_compose;
    FIELDS(tid, name, desc, type, subtype, color, icon, icon2, tiny_icon, page, sort, use_in_bag, use_mark, usebatch,
           show_merge, precious, effect_ani, is_show_red, effect, condition, gain_type, related_tool, related_shop_id,
           effect_param, chip_compose)

    bool is(E_TOOL_ATTENDANT_SUBTYPE kind) const { return type == E_TOOL_TYPE::ATTENDANT && subtype == toInt(kind); }
    bool isChooseOne() const { return type == E_TOOL_TYPE::UNIVERSAL && subtype == kChooseOneSubtype; }
    /// Whether using one of its stacks (13001) stands behind the bag's function, `E_SYSTEM_TYPE::TOOL`: every use but
    /// a compose of chips, which the screens of what the chips make (a talisman's stars, an attendant's breakthrough)
    /// offer as well, whether or not the bag has opened. The choice of a choose-one item (13005) is the bag's alone.
    bool isUsedInTheBagOnly() const { return !chip_compose; }
    std::string iconPath() const;
    std::string icon2Path() const;
    /// White for a quality that has no colour.
    Color nameColor() const;
    /// The white frame for a quality that has none.
    std::string qualityIcon() const;
};

extern const ConfigTable<ItemRow> ItemConfig;

/// The picture of an item or currency, by its image number.
std::string goodsIconPath(int number);
