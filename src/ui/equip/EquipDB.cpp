/*
 * Holds the equipment bag and what each position wears, and answers questions about both. Server
 * records carry little more than a template id and a level; makeEquipData adds the table values,
 * attributes and power before a piece is stored. Bag changes end in sortBag, which restores the
 * order and dispatches the update event. The comparison and red dot methods build on these two
 * stores, on the tables and on what the player holds.
 */
#include "ui/equip/EquipDB.h"

#include "Game.h"
#include "config/StringTable.h"
#include "data/GameSystemCom.h"
#include "engine/core/Saturating.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/tool/ToolDB.h"
#include "util/table_util.h"

GAME_MODULE(EquipDB)

void EquipDB::clear() {
    bag_.clear();
    worn_.clear();
    // The large placeholder keeps the first bag message from looking like a gain in capacity.
    capacity_ = kCapacityUnknown;
}

void EquipDB::fixEquipData(EquipData& piece, bool force) {
    // A name marks a piece as filled, so after a change of `lv` the derived values are renewed
    // only with `force`.
    if (!force && !piece.name.empty()) return;
    const EquipmentRow& row = EquipmentConfig.get(piece.tid);
    piece.name = row.name;
    piece.color = row.color;
    piece.pos = row.pos;
    piece.step = row.step;
    piece.refine_percent = row.per_attr;
    piece.base_attr = row.base_attr;
    piece.refine_attr = refineAttr(piece.tid, piece.lv);
    piece.total_attr = totalAttr(piece.tid, piece.lv);
    // Both powers are computed from the attribute lists set above, so they must come after them.
    piece.basepower = powerOf(piece.base_attr);
    piece.power = powerOf(piece.total_attr);
}

EquipData EquipDB::makeEquipData(int tid, int level, int64_t id) {
    EquipData piece{id, tid, level};
    fixEquipData(piece);
    return piece;
}

WornEquipment EquipDB::SuperGodEquip() {
    WornEquipment best;
    for (int slot = 1; slot <= kSlots; ++slot) best[slot] = makeEquipData(getGodEquipTid(MaxStep, slot), MaxLv());
    return best;
}

void EquipDB::sortBag() {
    // Descending by colour first, then step, power and the rest; the id at the end settles ties
    // between like pieces.
    std::ranges::sort(bag_, std::greater(), [](const EquipData& each) {
        return std::tie(each.color, each.step, each.power, each.lv, each.pos, each.id);
    });
    Game.dispatchCustomEvent(GlobalEvent::EQUIP_UPDATE);
}

void EquipDB::handleEquipInfo(const s2c_equip_bag& bag) {
    // The tip shows only when a known capacity grows: 200 to 220 shows it, while 999999 to 200
    // after a clear does not.
    if (std::exchange(capacity_, bag.max_equip_num) < bag.max_equip_num)
        Game.tipMsg(stringCfgCom.content("equip_slot_up_ok"));
    bag_.clear();
    // The full list is handed on as additions to the emptied bag, so it is sorted and announced
    // once, even when empty.
    handleEquipUpdate({bag.item_list});
}

void EquipDB::handleEquipUpdate(const s2c_equip_update& update) {
    const auto remove = [this](int64_t id) {
        std::erase_if(bag_, [id](const EquipData& each) { return each.id == id; });
    };
    for (const rec_equip& added : update.add_equip) {
        // Dropping the old entry first makes an addition with a known id a replacement, so a
        // refined piece does not appear twice.
        remove(added.id);
        bag_.push_back(makeEquipData(added.tid, added.lv, added.id));
    }
    // Deletions come last, so an id in both lists ends up removed.
    for (const rec_equip& deleted : update.del_equip) remove(deleted.id);
    sortBag();
}

void EquipDB::handleEquipDeployData(const s2c_equip_deploy& deploy) {
    worn_.clear();
    for (const rec_equip_queue& position : deploy.equip_queue) handleUpdateEquipDeployData(position);
}

// Merges into the position: slots that the message does not mention keep their piece. The slot
// comes from the piece's table row, and no id is passed, so worn pieces have id 0.
void EquipDB::handleUpdateEquipDeployData(const rec_equip_queue& position) {
    for (const rec_equip& record : position.equips) {
        const EquipData piece = makeEquipData(record.tid, record.lv);
        worn_[position.pos][piece.pos] = piece;
    }
}

void EquipDB::handleEquipOff(int position, const std::vector<int>& tids) {
    std::erase_if(worn_[position], [&](const auto& entry) { return std::ranges::count(tids, entry.second.tid) > 0; });
}

const EquipData* EquipDB::getEquipById(int64_t id) const {
    const auto piece = std::ranges::find(bag_, id, &EquipData::id);
    return piece == bag_.end() ? nullptr : &*piece;
}

EquipList EquipDB::getEquipListByColor(E_COLOR_TYPE color) const {
    EquipList pieces = bag_;
    std::erase_if(pieces, [color](const EquipData& each) { return each.color != color; });
    return pieces;
}

bool EquipDB::canBuySlots() const {
    if (capacity_ >= kLargestBag) return false;
    const std::vector<int> items = getToolBuyItemId();
    return !items.empty() && Game.toolDB->isHaveTool(items.front());
}

AttrList EquipDB::calcEquipLstDecomposeAward(const EquipList& pieces) {
    AttrList award;
    for (const EquipData& piece : pieces) addTo(award, decomposeAward(piece.tid, piece.lv));
    return award;
}

WornEquipment EquipDB::getDeployEquipListByIdx(int position) const {
    return worn_.contains(position) ? worn_.at(position) : WornEquipment();
}

// Without a colour all worn pieces count. The sums stop at the bounds of int instead of
// overflowing.
WornEquipTotals EquipDB::getAllEquitedEquipTotalLv(std::optional<E_COLOR_TYPE> color) const {
    WornEquipTotals totals;
    for (const auto& [position, pieces] : worn_) {
        for (const auto& [slot, piece] : pieces) {
            if (color && piece.color != color) continue;
            totals.levels = saturatingAdd(totals.levels, piece.lv);
            totals.steps = saturatingAdd(totals.steps, piece.step);
        }
    }
    return totals;
}

// A position that is tied to no system counts as open.
bool EquipDB::isPositionOpen(int position) {
    const std::optional<int> system = systemOfPosition(position);
    return !system || Game.gameSystemCom->isOpenBySystemId(*system);
}

// An empty slot takes anything, and a candidate above the compared level wins outright. Otherwise
// the powers are estimated at the same level, so a low refine level does not hide a better base.
bool EquipDB::checkEquipBetter(const EquipData* current, const EquipData& candidate, std::optional<int> level) {
    if (!current) return true;
    if (current->pos != candidate.pos) return false;
    const int at = level.value_or(current->lv);
    if (candidate.lv > at) return true;
    // Applies to a current piece from the bag only; a worn one, with id 0, goes on to the
    // estimate.
    if (candidate.lv < current->lv && current->id != 0) return false;
    const auto estimate = [at](const EquipData& piece) {
        // At level 10, a base of 1000 with 500 per level gives 1000 * (1 + 10 * 0.05) = 1500,
        // which beats 1200 with 200 per level at 1440. Equal estimates are not better.
        return double(piece.basepower) * (1 + at * (piece.refine_percent / 10000.0));
    };
    return estimate(candidate) > estimate(*current);
}

bool EquipDB::isBetterThanWorn(int position, const EquipData& candidate) const {
    const WornEquipment* pieces = table_util::findIn(worn_, position);
    // A position without a record and an empty slot both give null, which counts as an
    // improvement.
    return checkEquipBetter(pieces ? table_util::findIn(*pieces, candidate.pos) : nullptr, candidate);
}

int EquipDB::getCurrEquipLevelLimit() {
    return Game.slgCom->getParams().equip_limit;
}

int EquipDB::recommendedGodStep(const EquipData* worn, int none) {
    if (!worn) return 1;
    const int recommended = EquipmentConfig.get(worn->tid).god_recommend;
    return recommended == 0 ? none : godStepOf(recommended);
}

EquipRedDots EquipDB::getDeployRedDot(int position) const {
    EquipRedDots dots{
        std::ranges::any_of(bag_, [&](const EquipData& piece) { return isBetterThanWorn(position, piece); })};
    const WornEquipment pieces = getDeployEquipListByIdx(position);
    for (int slot = 1; slot <= kSlots; ++slot) {
        const EquipData* piece = table_util::findIn(pieces, slot);
        const int step = piece ? godStepOf(piece->tid) : 0;
        const int target = recommendedGodStep(piece, 0);
        // An empty slot has step 0 and target 1, so it can light the dot. A piece without a
        // recommendation has target 0, which no step is below, and the cost is not computed.
        dots.god |= step < target && calcGodUpgradeCost(step, target, slot) <= Game.toolDB->getToolNum(GodEquipItemId);
        // At the level limit there is no cost, so a piece that cannot rise does not light the
        // refine dot.
        const auto cost = piece && piece->lv < getCurrEquipLevelLimit() ? getRefineCost(slot, piece->lv) : std::nullopt;
        dots.refine |= cost && Game.checkConditionList(*cost);
    }
    return dots;
}

bool EquipDB::calcEquipAllRed() const {
    if (!Game.gameSystemCom->isOpenBySystemId(E_SYSTEM_ID::ATTENDANT_EQUIP)) return false;
    // Ends at the first closed position; those after it are not looked at.
    for (int position = 1; position <= MaxDeployPos && isPositionOpen(position); ++position) {
        if (getDeployRedDot(position).any()) return true;
    }
    return false;
}
