// The talisman side of the line-up rules: the pool, the slots' attributes, the upper hand and the best picks.

#include <cmath>
#include <set>

#include "Game.h"
#include "config/LineUpPower.h"
#include "config/TalismanConfig.h"
#include "ui/deploy/DeployDB.h"
#include "ui/deploy/delegateDeploy.h"
#include "ui/ghostDup/GhostDupDB.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/talisman/TalismanDB.h"

// Builds the pool a line-up may pick talismans from, then turns the ids stored in the record back
// into talisman data for the attribute and upper-hand sums. The pool's source depends on the
// battle type, and a sorted copy of it feeds the id map, the lists per slot and the full list.
// Both sums walk the record's talisman list, skip 0 as an empty slot and resolve the rest through
// slotTalisman. The automatic pick writes ids into that same list, in a form slotTalisman can read
// back.
void delegateDeploy::initTalismanList() {
    std::vector<TalismanData> pool;
    if (m_battle_type == E_BATTLE_TYPE::GHOST_DUP) {
        pool = Game.ghostDupDB->getTalismanList();
        TalismanDB::sortTalismanList(pool);
    } else if (m_battle_type == E_BATTLE_TYPE::SLG_TROOP) {
        const std::set<int64_t> elsewhere = inOtherTroops(&DeployRecord::talisman_list);
        for (const TalismanData& talisman : Game.talismanDB->getTailsmanList()) {
            if (!elsewhere.contains(talisman.id)) pool.push_back(talisman);
        }
        TalismanDB::sortTalismanList(pool);
    } else {
        // The player's own list is sorted in place, as every talisman screen shows it.
        TalismanList& own = Game.talismanDB->getTailsmanList();
        TalismanDB::sortTalismanList(own);
        pool = own;
    }
    m_total_talisman_list = std::move(pool);
    m_total_talisman_data_list.clear();
    m_talisman_list.clear();
    for (int slot = 1; slot <= kDeployTalismanNum; ++slot) m_talisman_list[DEPLOY_TALISMAN_FILTER(slot)] = {};
    // The pool has been moved from by now, so the loop reads the member. A position outside 1 to
    // kDeployTalismanNum puts a talisman in no slot list, though the id map and the full list
    // still hold it.
    for (const TalismanData& talisman : m_total_talisman_list) {
        // Talismans with id 0 share one key here and the last one wins, which is why slotTalisman
        // searches the list for them by template.
        m_total_talisman_data_list[talisman.id] = talisman;
        if (talisman.pos >= 1 && talisman.pos <= kDeployTalismanNum)
            m_talisman_list[DEPLOY_TALISMAN_FILTER(talisman.pos)].push_back(talisman);
    }
    m_talisman_list[DEPLOY_TALISMAN_FILTER::ALL] = m_total_talisman_list;
}

std::optional<TalismanData> delegateDeploy::slotTalisman(int64_t id) const {
    if (auto pooled = getTalismanDataById(id)) return pooled;
    // A pool talisman without an instance is named by its template.
    for (const TalismanData& talisman : m_total_talisman_list) {
        if (talisman.id == 0 && talisman.tid == id) return talisman;
    }
    // With no match in the pool, the id itself is taken as a template id.
    return Game.talismanDB->parseMaxTalismanDataByTid(int(id));
}

std::pair<FightAttrs, FightAttrs> delegateDeploy::getTalismanAttrList() const {
    LineUpParts parts;
    for (const int64_t id : record_->talisman_list) {
        if (id == 0) continue;
        if (const std::optional<TalismanData> talisman = slotTalisman(id))
            addTalismanAttrs(parts, talisman->tid, talisman->star, talisman->level, talisman->type_soul_list);
    }
    return {parts.talismanFlat, parts.talismanPercent};
}

int64_t delegateDeploy::getUpperhandValue() const {
    const auto& fightData = Game.playerDB->getFightData();
    const auto own = fightData.find("upper_hand");
    std::vector<std::pair<int, int>> stars;
    for (const int64_t id : record_->talisman_list) {
        if (id == 0) continue;
        if (const std::optional<TalismanData> talisman = slotTalisman(id))
            stars.emplace_back(talisman->tid, talisman->star);
    }
    // A player without an upper_hand entry counts as 0, and each filled slot adds its own pair of
    // template and star.
    return lineUpUpperHand(own == fightData.end() ? 0 : double(own->second), stars);
}

void delegateDeploy::fillBestTalismans(bool fromPool, bool openWithoutParams) {
    for (int slot = 1; slot <= kDeployTalismanNum; ++slot) {
        const bool open = openWithoutParams ? DeployDB::checkThisTalismanPosOpen(slot) : checkThisTalismanPosOpen(slot);
        if (!open) continue;
        // A closed slot, or one for which nothing is found, keeps the id it already had.
        const TalismanData* best =
            Game.talismanDB->calaMaxPowerTalisman(slot, fromPool ? &m_total_talisman_list : nullptr);
        // Slots count from 1 and the list from 0, so slot 1 is written at index 0. A talisman
        // without an instance is stored by its template id.
        if (best) record_->talisman_list[size_t(slot - 1)] = best->id != 0 ? best->id : best->tid;
    }
}
