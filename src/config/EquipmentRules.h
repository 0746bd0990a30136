#pragma once

#include "config/EquipmentConfig.h"
#include "types/AttrTriple.h"

/// The price of a slot's refine level. Its id is slot * 1000 + level.
struct EquipmentLvRow {
    int id = 0;
    AttrList refine_cost;
    /// What decomposing returns for all levels up to this one.
    AttrList refine_return;
    FIELDS(id, refine_cost, refine_return)
};
inline const ConfigTable<EquipmentLvRow> EquipmentLvConfig{"EquipmentLvConfig"};

/// The rules of equipment that need nothing but the tables. The client's store and the local server share them.
struct EquipmentRules {
    static constexpr int kSlots = 4;
    static constexpr int MaxStep = 10;
    static constexpr int MaxDeployPos = 5;
    static constexpr int GodEquipItemId = 10126;
    static constexpr int kLargestBag = 300;

    /// The refine level that a smithy of that level allows; absent beyond the highest smithy.
    static std::optional<int> smithyLimit(int smithyLevel);
    static int MaxLv();
    static AttrList refineAttr(int tid, int level);
    static AttrList totalAttr(int tid, int level);
    static int64_t powerOf(const AttrList& attributes);
    /// Of the level after `level`; absent when there is none.
    static std::optional<AttrList> getRefineCost(int slot, int level);
    static AttrList decomposeAward(int tid, int level);
    /// Adds to the entries of the same thing, and appends the rest.
    static void addTo(AttrList& total, const AttrList& more);

    /// 0 for a piece that is no god piece.
    static int godStepOf(int tid);
    static int getGodEquipTid(int step, int slot);
    /// What a full set of the highest god pieces at the highest level gives.
    static AttrList bestGodSetAttr();
    /// In god items.
    static int64_t calcGodUpgradeCost(int fromStep, int toStep, int slot);
    /// The function that opens a line-up position; absent for the first.
    static std::optional<int> systemOfPosition(int position);
    /// The items that add bag slots.
    static std::vector<int> getToolBuyItemId();
    static int slotsAddedBy(int item);
};
