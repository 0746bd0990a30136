#pragma once

#include <map>

#include "types/AttrTriple.h"
#include "types/CommType.h"

enum class E_EQUIP_POS_TYPE { Huwan = 1, YiFu = 2, Kuzi = 3, Xuezi = 4 };

/// A piece of equipment with what the tables say of it. Only a piece in the bag has an `id`.
struct EquipData {
    int64_t id = 0;
    int tid = 0;
    int lv = 0;

    std::string name = {};
    E_COLOR_TYPE color{};
    /// An `E_EQUIP_POS_TYPE`.
    int pos = 0;
    int step = 0;
    /// What a level adds, in ten-thousandths of the base.
    int refine_percent = 0;
    AttrList base_attr = {}, refine_attr = {}, total_attr = {};
    int64_t basepower = 0;
    int64_t power = 0;
};

using EquipList = std::vector<EquipData>;
/// By slot.
using WornEquipment = std::map<int, EquipData>;
