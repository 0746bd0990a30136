#pragma once

#include <array>

#include "config/ConfigTable.h"
#include "config/SlgBuildLvConfig.h"
#include "engine/core/Format.h"
#include "engine/core/Saturating.h"
#include "types/AttrTriple.h"

/// A level of a technology; what it gives at that level and what the next level needs.
struct SlgTechLvRow {
    int id = 0;
    std::string name;
    /// The tree: 1 the pen's, 2 the book's.
    int type = 0;
    std::string imgName;
    std::string desc;
    std::string open_fun;
    /// Seconds the next level takes, before the world's tech speed.
    double need_time = 0;
    AttrList up_condition;
    std::vector<LevelNeed> up_need_builds;
    std::vector<LevelNeed> up_need_tech;
    AttrList up_need_reource;
    /// In 1/100 percent.
    AttrList add_attr_per;
    AttrList add_attr;
    /// (`E_TECHDEV_ATTR_TYPE`, sub-kind, 1/10000).
    AttrList dev_attr;
    FIELDS(id, name, type, imgName, desc, open_fun, need_time, up_condition, up_need_builds, up_need_tech,
           up_need_reource, add_attr_per, add_attr, dev_attr)

    std::string iconPath() const { return formatText("uires/icon/tech/%s.png", imgName); }

    static constexpr int idOf(Code tech, int level) { return clampedTo<int>(int64_t(tech) * 100 + level); }
};

inline const ConfigTable<SlgTechLvRow> SlgTechLvConfig{"SlgTechLvConfig"};

/// The function that a tree's studies stand behind: the pen's (1) and the book's (2), whose buildings hold the trees.
constexpr int techTreeSystem(int tree) {
    return tree == 1 ? 1015 : 1016;
}

/// A node of a tech tree: a technology from its lowest level up to, not including, its highest.
struct TechNode {
    int tech = 0;
    int low = 0;
    int high = 0;
    FIELDS(tech, low, high)
};

/// A tier of the two tech trees.
struct SlgTechTreeRow {
    int id = 0;
    std::vector<TechNode> tech_lv_id1;
    std::vector<TechNode> tech_lv_id2;
    FIELDS(id, tech_lv_id1, tech_lv_id2)
};

inline const ConfigTable<SlgTechTreeRow> SlgTechTreeConfig{"SlgTechTreeConfig"};

/// Per tree (0 for the first), the node lists of the tiers where that tree has any, in tier order.
extern const Derived<std::array<std::vector<std::vector<TechNode>>, 2>> SlgTechTreeTechTypeList;
