#pragma once

#include "config/ConfigTable.h"
#include "types/AttrTriple.h"

/// An entry of the home scene, keyed by its `E_BUILDING`: the building widget made from it and what it stands for.
struct HomeViewRow {
    int id = 0;
    std::string name;
    /// What the activation tips say of it.
    std::string active_desc;
    /// The widget of the scene's layout that hosts it.
    std::string widget;
    /// The first is its base animation; the realm entry has one per gender.
    std::vector<std::string> spine;
    /// Offset and scale in percent of the upgrade effects, and of the tap highlight.
    std::vector<int> pos1;
    int scale1 = 100;
    std::vector<int> pos2;
    int scale2 = 100;
    int is_can_upgrade = 0;
    /// The home base's building ids that it stands for.
    std::vector<int> sub_buildings;
    /// {game system, page}.
    std::vector<int> funcid;
    AttrList show_condition;
    int show_prebuilding = 0;
    FIELDS(id, name, active_desc, widget, spine, pos1, scale1, pos2, scale2, is_can_upgrade, sub_buildings, funcid,
           show_condition, show_prebuilding)
};

inline const ConfigTable<HomeViewRow> HomeViewConfig{"HomeViewConfig"};
