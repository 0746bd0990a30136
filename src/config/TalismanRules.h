#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <ranges>

#include "config/TalismanConfig.h"
#include "protocol/levels.h"
#include "protocol/talisman.h"

/// The talisman positions; slot n of a line-up takes a talisman of position n.
enum class ETalismanPos { Main = 1, Sub = 2, Assist = 3 };

/// One cell of a soul type.
struct SoulCellData {
    /// Paid towards the next level; only the type's lowest cell carries it.
    int64_t exp = 0;
    /// The soul table key (position - 1) * 10000 + type * 1000 + cell * 100 + lv.
    int id = 0;
    int type = 0;
    /// The cell number, from 1.
    int pos = 0;
    int lv = 0;
    /// The type is activated.
    bool isActive = false;
    bool operator==(const SoulCellData&) const = default;
};
/// By soul type, each with its cells in order.
using TypeSoulList = std::map<int, std::vector<SoulCellData>>;

/// The strengthen, star and soul attributes of a talisman.
struct TalismanAttrSet {
    TalismanAttrList attr_list;
    TalismanAttrList ex_attr_list;
    TalismanAttrList soul_attr_list;
};

/// The rules of talismans that need nothing but the tables. The client's model and the local server share them, so
/// that every preview comes true.
struct TalismanRules {
    static constexpr int MinStarLv = 1;
    static constexpr int MaxStartLv = 10;
    static constexpr int MaxStrengLv = 200;
    static constexpr int MaxSoulLv = 10;
    static constexpr int kSoulTypes = 5;
    static constexpr int kMaxSoulCells = 3;
    /// The strengthen item; one is one point of experience.
    static constexpr int LevelUpItemId = 10101;
    static constexpr int UpstarItemId = 10077;
    /// The system parameter that holds the star from which soul cells can be upgraded.
    static constexpr int kSoulUpgradeStarParam = 193;
    /// The world-map troops, of which the last is the defence.
    static constexpr int kWorldTroops = 5;
    static constexpr int kDefenceTroop = 5;

    /// Whether the talismans that a world-map troop carries march with it, and so may be neither broken up, reset nor
    /// spent on a star: every troop does but the defence, which stays at home.
    static constexpr bool troopHoldsTalismans(int troop) {
        return troop >= 1 && troop <= kWorldTroops && troop != kDefenceTroop;
    }

    // ---- Template
    /// A blank row for a template that has none.
    static const BaseTalismanRow& base(int tid);
    /// The stars above this one that a talisman can still reach, from the lowest: none above the last, and all of
    /// them for a star below the first, however far below.
    static auto starsAbove(int star) {
        const int last = MaxStartLv + 1;
        return std::views::iota(std::clamp(levelAfter(star), MinStarLv, last), last);
    }
    static int positionOf(int tid) { return base(tid).pos; }
    static int getSkillId(int tid, int star);
    /// The strengthen cap at a star.
    static int maxStreng(int position, int star);
    static int getTalismanTypeSoulNum(int tid);
    static int soulUpgradeStar();

    // ---- Strengthening
    /// The total experience at which the level is left; 0 for a negative level.
    static int64_t streng_cost(int quality, int isMaster, int level);
    /// The total experience at which the level is reached; 0 at level 0.
    static int64_t pre_streng_cost(int quality, int isMaster, int level);
    /// The level and experience after `items` more strengthen items, the level capped at `cap`.
    static std::pair<int, int64_t> strengthen(int tid, int level, int64_t exp, int64_t items, int cap);
    /// The items that take a talisman to its next level.
    static int64_t itemsToNextLevel(int tid, int level, int64_t exp);

    // ---- Attributes and power
    static TalismanAttrList getBaseAttrListByLevel(int tid, int level);
    static TalismanAttrList getExAttrList(int tid, int star);
    static TalismanAttrList getExAttrPercentList(int tid, int star);
    static TypeSoulList parseSoulList(const std::vector<SoulWireEntry>& souls, int soulLevel, int tid);
    static TalismanAttrList getSoulAttrList(int tid, int level, const TypeSoulList& souls);
    static TalismanAttrSet getAttrList(int tid, int star, int level, const TypeSoulList& souls);
    static TalismanAttrSet getTalismanTotalAttrList(int tid, int star, int level, const TypeSoulList& souls) {
        return getAttrList(tid, star, level, souls);
    }
    static int64_t getTalismanPower(int tid, int star, int level, const TypeSoulList& souls);
    static int64_t powerOf(const TalismanAttrSet& attributes);

    // ---- Stars
    static const std::vector<TalismanStarMaterial>& getMaterialList(int tid, int star);
    /// Of the position's common star item.
    static AttrTriple getUpgradeStarCommonCost(int tid, int star);

    // ---- Souls
    /// The id of the last master level whose `min_level` the total reaches; 0 for none.
    static int getActivedSoulMasterId(int position, int type, int levelTotal);
    /// The level total of a soul entry over the template's cells.
    static int soulLevelTotal(const SoulWireEntry& entry, int cells);
    /// The level total of cells, whose levels a reply carries: at the end of `int` that it would pass.
    static int soulLevels(const std::vector<SoulCellData>& cells);
    /// The level total that names a soul type's master level: of its cells from the first while they are active;
    /// absent when the first is not.
    static std::optional<int> activeSoulLevels(const std::vector<SoulCellData>& cells);
    /// The cell that the next upgrade of the type raises: the first of its lowest; 0 when every cell is full.
    static int currentSoulCell(const SoulWireEntry& entry, int cells);
    static const AttrList& soulCost(int tid, int type, int cell, int level);
    /// Everything put into the souls.
    static AttrList getSoulUpgradeAllCost(int tid, const std::vector<SoulWireEntry>& souls);

    // ---- Returns
    /// What decomposing them gives: the decomposition award, the strengthen items up to their level and the souls.
    static AttrList decomposeAward(const std::vector<TalismanWireRecord>& talismans);
    /// What a reset gives back: cards and star items of the lower stars, all strengthen items and the souls.
    static AttrList resetAward(const TalismanWireRecord& talisman);
    static const AttrList& resetCost(int tid);
    /// Rounded to whole numbers, for what counts in integers.
    static AttrList toAttrList(const TalismanAttrList& attributes);
    /// Adds to the entry of the same thing, or appends.
    static void addTo(AttrList& total, const AttrTriple& more);
};
