/*
 * Answers questions about talisman levels, costs, attributes, power and refunds from the config
 * tables, keeping no state between calls. Composite keys are built by `joinKey`, and a missing row
 * mostly comes out as 0 or an empty list, so callers need no check of their own. For power,
 * `parseSoulList` turns wire entries into cells, `getAttrList` gathers the three attribute lists
 * and `powerOf` sums them. Refunds walk the same cost rows that price the upgrades, level by level
 * and star by star.
 */
#include "config/TalismanRules.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "config/FightPower.h"
#include "config/SystemParamConfig.h"
#include "engine/core/Saturating.h"

namespace {

/// The tables' keys put a number in front of a part that keeps below its scale: high × scale + low. A part outside
/// its digits, or a key beyond int, gives -1, which no row has, rather than another row's key or an overflow.
int joinKey(int high, int low, int scale) {
    // A -1 from an inner call arrives here as `high` and gives -1 again, so nested keys need one
    // check at the end, by the lookup.
    if (high < 0 || low < 0 || low >= scale) return -1;
    const int64_t key = int64_t(high) * scale + low;
    return key <= INT_MAX ? int(key) : -1;
}

// Position 2, type 3, cell 2, level 5 goes 13, 132, 13205. Position 0 starts from -1 and so finds
// no row.
int soulCellId(int position, int type, int cell, int level) {
    return joinKey(joinKey(joinKey(position - 1, type, 10), cell, 10), level, 100);
}

const TalismanStarRow* starRow(int position, int star) {
    return TalismanStarConfig.find(joinKey(position - 1, star, 100));
}

// The key comes from the template's own position and quality: position 2 with quality 5 reads row
// 15.
const TalismanQualityRow* qualityRow(int tid) {
    const BaseTalismanRow& row = TalismanRules::base(tid);
    return TalismanQualityConfig.find(joinKey(row.pos - 1, toInt(row.quality), 10));
}

void scale(TalismanAttrList& attributes, double factor) {
    for (TalismanAttr& attr : attributes) attr.num *= factor;
}

void append(TalismanAttrList& to, const TalismanAttrList& more) {
    to.insert(to.end(), more.begin(), more.end());
}

}  // namespace

const BaseTalismanRow& TalismanRules::base(int tid) {
    return BaseTalismanConfig.get(tid);
}

int TalismanRules::getSkillId(int tid, int star) {
    const TalismanExAttrRow* row = TalismanExAttrConfig.find(joinKey(tid, star, 1000));
    return row ? row->skill_id : 0;
}

int TalismanRules::maxStreng(int position, int star) {
    const TalismanStarRow* row = starRow(position, star);
    return row ? row->max_streng : 0;
}

int TalismanRules::getTalismanTypeSoulNum(int tid) {
    const TalismanQualityRow* row = qualityRow(tid);
    // The clamp bounds each loop over cells, whatever number the table holds.
    return row ? std::clamp(row->soul_num, 0, kMaxSoulCells) : 0;
}

int TalismanRules::soulUpgradeStar() {
    return systemParam<int>(kSoulUpgradeStarParam);
}

int64_t TalismanRules::streng_cost(int quality, int isMaster, int level) {
    if (level < 0) return 0;
    // Quality 5, master 1, level 20 goes 51, then 51020.
    const TalismanStrengthenRow* row =
        TalismanStrengthenConfig.find(joinKey(joinKey(quality, isMaster, 10), level, 1000));
    return row ? row->streng_cost : 0;
}

// Level 5 is reached at the total at which level 4 is left, so it reads the row of level 4.
int64_t TalismanRules::pre_streng_cost(int quality, int isMaster, int level) {
    return level <= 0 ? 0 : streng_cost(quality, isMaster, level - 1);
}

// `exp` is a running total that levelling up does not reduce. With levels left at 100, 250 and
// 450, level 0 with 90 experience and 200 items ends at level 2 with 290. A level already at the
// cap stays, but the experience is still added.
std::pair<int, int64_t> TalismanRules::strengthen(int tid, int level, int64_t exp, int64_t items, int cap) {
    const BaseTalismanRow& row = base(tid);
    exp += items;
    while (level < std::min(cap, MaxStrengLv)) {
        const int64_t leaveAt = streng_cost(toInt(row.quality), row.is_master, level);
        // A level without a row reads as 0; stopping there keeps missing rows from giving free
        // levels.
        if (leaveAt <= 0 || exp < leaveAt) break;
        ++level;
    }
    return {level, exp};
}

int64_t TalismanRules::itemsToNextLevel(int tid, int level, int64_t exp) {
    const BaseTalismanRow& row = base(tid);
    // Experience past the threshold, or a level without a row, would go below zero and is shown as
    // 0.
    return std::max<int64_t>(0, saturatingSub(streng_cost(toInt(row.quality), row.is_master, level), exp));
}

TalismanAttrList TalismanRules::getBaseAttrListByLevel(int tid, int level) {
    const TalismanAttrRow* row = TalismanAttrConfig.find(joinKey(tid, level, 1000));
    return row ? row->attr_list : TalismanAttrList();
}

// The row already holds the running total over the stars, so adding lower stars here would count
// them twice.
TalismanAttrList TalismanRules::getExAttrList(int tid, int star) {
    const TalismanExAttrRow* row = TalismanExAttrConfig.find(joinKey(tid, star, 1000));
    return row ? row->ex_attr : TalismanAttrList();
}

TalismanAttrList TalismanRules::getExAttrPercentList(int tid, int star) {
    const TalismanExAttrRow* row = TalismanExAttrConfig.find(joinKey(tid, star, 1000));
    return row ? row->ex_attr_percent : TalismanAttrList();
}

// Gives every soul type of the table its full set of cells, whether or not the record names it.
// Types up to `soulLevel` are active. The key of each cell is built from the clamped level, so
// both stay in step.
TypeSoulList TalismanRules::parseSoulList(const std::vector<SoulWireEntry>& souls, int soulLevel, int tid) {
    const int position = base(tid).pos;
    const int cells = getTalismanTypeSoulNum(tid);
    TypeSoulList result;
    for (const SoulWireEntry& entry : souls) {
        // Only the table's soul types have cells, and a cell's level stays within the levels that it has.
        if (!TalismanSoulTypeConfig.contains(entry.type)) continue;
        const bool active = entry.type <= soulLevel;
        std::vector<SoulCellData>& list = result[entry.type];
        // When a type is named twice, the later entry replaces the earlier one.
        list.clear();
        size_t lowest = 0;
        for (int cell = 1; cell <= cells; ++cell) {
            const int level = std::clamp(entry.cellLevel(cell), 0, MaxSoulLv);
            list.push_back({0, soulCellId(position, entry.type, cell, level), entry.type, cell, level, active});
            // The strict comparison keeps the first of equal cells: levels 2, 1, 1 put the
            // experience on cell 2, the same cell that `currentSoulCell` picks.
            if (level < list[lowest].lv) lowest = list.size() - 1;
        }
        if (!list.empty()) list[lowest].exp = entry.exp;
    }
    for (const int type : TalismanSoulTypeConfig.getIds()) {
        std::vector<SoulCellData>& list = result[type];
        for (int cell = int(list.size()) + 1; cell <= cells; ++cell)
            list.push_back({0, soulCellId(position, type, cell, 0), type, cell, 0, type <= soulLevel});
        // Indexing `result` above created the type. It is removed again if the template has no
        // cells and the record did not name it.
        if (list.empty() && cells == 0 && !std::ranges::count(souls, type, &SoulWireEntry::type)) result.erase(type);
    }
    return result;
}

TalismanAttrList TalismanRules::getSoulAttrList(int tid, int level, const TypeSoulList& souls) {
    const int position = base(tid).pos;
    TalismanAttrList result;
    for (const auto& [type, cells] : souls) {
        const std::optional<int> levels = activeSoulLevels(cells);
        // A type whose first cell is inactive gives nothing, not even a master bonus.
        if (!levels) continue;
        TalismanAttrList taken;
        for (const SoulCellData& cell : cells) {
            // Stops at the same cell as `activeSoulLevels`, so the attributes and the level total
            // cover the same cells.
            if (!cell.isActive) break;
            if (const TalismanSoulRow* row = TalismanSoulConfig.find(cell.id)) append(taken, row->attrs);
        }
        if (const TalismanSoulMasterRow* master =
                TalismanSoulMasterConfig.find(getActivedSoulMasterId(position, type, *levels))) {
            // Must come before the appends below, since this bonus raises the cell attributes
            // only. An `attr_page` of 1500 turns 200 into 230.
            scale(taken, 1 + master->attr_page / 10000.0);
            TalismanAttrList strengthened = getBaseAttrListByLevel(tid, level);
            // Only the extra share is taken, as the strengthen attributes themselves are in their
            // own list: 500 gives 5% of them.
            scale(strengthened, master->strengthen_attr_percent / 10000.0);
            append(taken, strengthened);
            append(taken, master->attrs);
        }
        append(result, taken);
    }
    return result;
}

// The star's percent list is not part of the set, so it does not enter the power either.
TalismanAttrSet TalismanRules::getAttrList(int tid, int star, int level, const TypeSoulList& souls) {
    return {getBaseAttrListByLevel(tid, level), getExAttrList(tid, star), getSoulAttrList(tid, level, souls)};
}

int64_t TalismanRules::powerOf(const TalismanAttrSet& attributes) {
    FightAttrs sums;
    for (const TalismanAttrList* list : {&attributes.attr_list, &attributes.ex_attr_list, &attributes.soul_attr_list}) {
        for (const TalismanAttr& attr : *list) {
            const auto which = E_FIGHT_ATTR(attr.subtype);
            // Only health, attack and the two defences count towards power; other entries are
            // passed over.
            if (attr.type != E_ROLE_ATTR_TYPE::FIGHT || (which != E_FIGHT_ATTR::HP && which != E_FIGHT_ATTR::ATK &&
                                                         which != E_FIGHT_ATTR::DEF && which != E_FIGHT_ATTR::MDF))
                continue;
            sums[which] += attr.num;
        }
    }
    return calcFightPower(sums);
}

int64_t TalismanRules::getTalismanPower(int tid, int star, int level, const TypeSoulList& souls) {
    return powerOf(getAttrList(tid, star, level, souls));
}

const std::vector<TalismanStarMaterial>& TalismanRules::getMaterialList(int tid, int star) {
    static const std::vector<TalismanStarMaterial> kNone;
    const TalismanStarRow* row = starRow(base(tid).pos, star);
    return row ? row->star_cost : kNone;
}

AttrTriple TalismanRules::getUpgradeStarCommonCost(int tid, int star) {
    const TalismanQualityRow* quality = qualityRow(tid);
    const TalismanStarRow* row = starRow(base(tid).pos, star);
    // A missing quality row gives item 0 and a missing star row gives the number 0, so callers
    // test the number before using the cost.
    return AttrTriple::item(quality ? quality->common_item_id : 0, row ? row->star_base_cost : 0);
}

int TalismanRules::getActivedSoulMasterId(int position, int type, int levelTotal) {
    const std::vector<SoulMasterLevel>* levels = TalismanSoulMasterGroups.find(joinKey(position - 1, type, 10));
    int id = 0;
    if (!levels) return id;
    for (const SoulMasterLevel& level : *levels) {
        // The levels ascend, so the last match is the highest reached: with minimums 5, 10 and 20,
        // a total of 12 gives the id for 10.
        if (level.lv <= levelTotal) id = level.id;
    }
    return id;
}

int TalismanRules::soulLevelTotal(const SoulWireEntry& entry, int cells) {
    int total = 0;
    // Takes the levels as the record states them, without the clamp that `parseSoulList` applies.
    for (int cell = 1; cell <= cells; ++cell) total = saturatingAdd(total, entry.cellLevel(cell));
    return total;
}

int TalismanRules::soulLevels(const std::vector<SoulCellData>& cells) {
    int total = 0;
    for (const SoulCellData& cell : cells) total = saturatingAdd(total, cell.lv);
    return total;
}

std::optional<int> TalismanRules::activeSoulLevels(const std::vector<SoulCellData>& cells) {
    // Absent differs from 0: active cells at level 0 total 0, which can still reach a master level
    // whose minimum is 0.
    if (cells.empty() || !cells.front().isActive) return std::nullopt;
    int total = 0;
    for (const SoulCellData& cell : cells) {
        if (!cell.isActive) break;
        total = saturatingAdd(total, cell.lv);
    }
    return total;
}

int TalismanRules::currentSoulCell(const SoulWireEntry& entry, int cells) {
    // Starting at the maximum means a full cell is never chosen. Levels 3, 2, 2 give cell 2, and
    // 10, 10, 10 give 0.
    int current = 0, lowest = MaxSoulLv;
    for (int cell = 1; cell <= cells; ++cell) {
        if (entry.cellLevel(cell) < lowest) {
            lowest = entry.cellLevel(cell);
            current = cell;
        }
    }
    return current;
}

const AttrList& TalismanRules::soulCost(int tid, int type, int cell, int level) {
    static const AttrList kNone;
    const TalismanSoulRow* row = TalismanSoulConfig.find(soulCellId(base(tid).pos, type, cell, level));
    return row ? row->cost : kNone;
}

AttrList TalismanRules::getSoulUpgradeAllCost(int tid, const std::vector<SoulWireEntry>& souls) {
    const int cells = getTalismanTypeSoulNum(tid);
    AttrList total;
    for (const SoulWireEntry& entry : souls) {
        for (int cell = 1; cell <= cells; ++cell) {
            // A row holds the cost of the next level, so a cell at level 3 paid rows 0, 1 and 2.
            for (int level = 0; level < std::min(entry.cellLevel(cell), MaxSoulLv); ++level) {
                for (const AttrTriple& cost : soulCost(tid, entry.type, cell, level)) addTo(total, cost);
            }
        }
        // Experience paid towards an unfinished level counts too, with `exp` in place of the
        // cost's number. A type with all cells full has no such level.
        if (const int current = currentSoulCell(entry, cells); current > 0 && entry.exp > 0) {
            for (const AttrTriple& cost : soulCost(tid, entry.type, current, entry.cellLevel(current)))
                addTo(total, cost.withNum(entry.exp));
        }
    }
    return total;
}

AttrList TalismanRules::decomposeAward(const std::vector<TalismanWireRecord>& talismans) {
    AttrList pairs, souls;
    int64_t strengthen = 0;
    for (const TalismanWireRecord& talisman : talismans) {
        const BaseTalismanRow& row = base(talisman.tid);
        // A star below 1 is read as 1, which keeps the index below from wrapping; a star past the
        // list gives no award.
        const size_t star = size_t(std::max(talisman.star, 1));
        if (star <= row.decom_value.size() && row.decom_value[star - 1] > 0)
            addTo(pairs, row.decom_type.withNum(row.decom_value[star - 1]));
        // Counts the total at which the current level was reached, so experience gathered beyond
        // it is not returned, unlike in `resetAward`.
        strengthen = saturatingAdd(strengthen, pre_streng_cost(toInt(row.quality), row.is_master, talisman.level));
        const AttrList paid = getSoulUpgradeAllCost(talisman.tid, talisman.t_soul_list);
        // Soul costs are joined without merging, so two talismans that paid the same item give two
        // entries.
        souls.insert(souls.end(), paid.begin(), paid.end());
    }
    if (strengthen > 0) pairs.push_back(AttrTriple::item(LevelUpItemId, strengthen));
    pairs.insert(pairs.end(), souls.begin(), souls.end());
    return pairs;
}

AttrList TalismanRules::resetAward(const TalismanWireRecord& talisman) {
    const BaseTalismanRow& row = base(talisman.tid);
    int64_t cards = 0;
    AttrList items;
    // The star table ends at the highest star; what a record says beyond it was never paid for.
    const int reached = std::clamp(talisman.star, MinStarLv, MaxStartLv);
    // A row's cost is paid to leave its star, so a talisman at star 4 gets back rows 1, 2 and 3.
    for (int star = MinStarLv; star < reached; ++star) {
        const std::vector<TalismanStarMaterial>& materials = getMaterialList(talisman.tid, star);
        // Only the first material entry counts; the table's sort puts same-template entries ahead
        // of the others.
        if (!materials.empty()) cards += materials.front().count;
        const AttrTriple common = getUpgradeStarCommonCost(talisman.tid, star);
        if (common.num > 0) addTo(items, common);
    }
    // Cards, star items, strengthen items and souls are added in this order, each only if there is
    // something to return.
    AttrList award;
    if (cards > 0) award.push_back(AttrTriple::item(row.item_id, cards));
    award.insert(award.end(), items.begin(), items.end());
    if (talisman.exp.value_or(0) > 0) award.push_back(AttrTriple::item(LevelUpItemId, *talisman.exp));
    const AttrList souls = getSoulUpgradeAllCost(talisman.tid, talisman.t_soul_list);
    award.insert(award.end(), souls.begin(), souls.end());
    return award;
}

const AttrList& TalismanRules::resetCost(int tid) {
    static const AttrList kNone;
    const TalismanQualityRow* row = qualityRow(tid);
    return row ? row->reset_cost : kNone;
}

void TalismanRules::addTo(AttrList& total, const AttrTriple& more) {
    // Lists here are short and keep the order in which things were first added, hence a search
    // rather than a map.
    const auto same = std::ranges::find_if(total, [&](const AttrTriple& each) { return each.is(more); });
    if (same == total.end()) {
        total.push_back(more);
    } else {
        same->num = saturatingAdd(same->num, more.num);
    }
}

AttrList TalismanRules::toAttrList(const TalismanAttrList& attributes) {
    AttrList whole;
    for (const TalismanAttr& attr : attributes)
        whole.push_back({attr.type, attr.subtype, int64_t(std::llround(attr.num))});
    return whole;
}
