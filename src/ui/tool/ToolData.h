#pragma once

#include "config/ItemConfig.h"
#include "types/GainSource.h"

/// A stack in the bag, or so many of a kind of item, with everything that a screen shows of it.
struct ToolData {
    /// Of a record made from a template: one of its held stacks, if there is any.
    std::optional<int64_t> id;
    E_ROLE_ATTR_TYPE m_type = E_ROLE_ATTR_TYPE::TOOL;
    int tool_tid = 0;
    int64_t tool_num = 0;
    E_COLOR_TYPE color{};
    AttrList attr_list;
    /// It cannot be used before this time; 0 for no restriction.
    int64_t time_can_use = 0;

    // ---- From the catalogue
    E_TOOL_TYPE tool_type{};
    int tool_subtype = 0;
    int page = 0;
    int order = 0;
    std::string tool_name;
    std::string tool_desc;
    std::string icon;
    AttrList condition;
    std::vector<GainWay> gain_type;
    std::vector<int> related_tool;
    std::vector<int> related_shop_id;
    int effect = 0;
    AttrList effect_param;
    ChipCompose chip_compose;
    Color name_color;
    std::string quality_icon;
    bool use_in_bag = false;
    bool use_batch = false;
    bool batch_min = false;

    AttrTriple triple() const { return {m_type, tool_tid, tool_num}; }
};

/// How much a stack has grown.
struct GainedTool {
    int64_t id = 0;
    int tool_tid = 0;
    int64_t tool_num = 0;

    bool operator==(const GainedTool&) const = default;
};

/// The data of `ON_TOOL_ADD`.
struct ToolAdd {
    E_ROLE_ATTR_TYPE type = E_ROLE_ATTR_TYPE::TOOL;
    std::vector<GainedTool> list;
    E_SOURCE source{};
};
