#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "config/ConfigTable.h"
#include "engine/core/Value.h"

/// A march soldier's model: a generic soldier's name ("slgAttType2", "slgSwordSoldier") or an attendant's template id.
/// The two never mix: the id 2101 and the text "2101" are different models.
using SoldierModel = std::variant<int64_t, std::string>;

/// "2101" or "slgAttType2", as frames and animations are named.
std::string soldierModelName(const SoldierModel& model);

/// An atlas folder of march-soldier frames and the soldier models whose frames it holds.
struct WorldLineAnimationRow {
    int id = 0;
    std::string folder;
    /// Model names or attendant template ids.
    std::vector<Value> att_list;
    FIELDS(id, folder, att_list)

    /// "atlas/slg/worldline/F/F.png".
    std::string atlasImagePath() const;
    /// "atlas/slg/worldline/F/F.plist".
    std::string atlasDescriptionPath() const;
};

inline const ConfigTable<WorldLineAnimationRow> WorldLineAnimationConfig{"WorldLineAnimationConfig"};

/// Every model of every row's list, to its row; texts stay texts and ids stay numbers.
std::map<SoldierModel, const WorldLineAnimationRow*> buildWorldLineAnimationMap();
inline const Derived<std::map<SoldierModel, const WorldLineAnimationRow*>> WorldLineAnimationMap{
    buildWorldLineAnimationMap};
