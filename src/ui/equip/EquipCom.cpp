/*
 * Sends the equipment requests, passes the server's equipment messages on to EquipDB and opens the
 * equipment views. Requests return nothing: the stores change when a push arrives, and the views
 * read them again from EquipDB. A take-off is different, as its reply handler changes the store
 * itself. The cost and limit helpers work on the worn pieces in EquipDB and are shared by the
 * refine views.
 */
#include "ui/equip/EquipCom.h"

#include "Game.h"
#include "config/StringTable.h"
#include "engine/widget/ImageView.h"
#include "types/GlobalEvent.h"
#include "ui/common/decorator.h"
#include "ui/equip/CCEquipDeployUI.h"
#include "ui/equip/CCEquipGodUpgradeUI.h"
#include "ui/equip/CCEquipUseUI.h"
#include "ui/equip/EquipDB.h"
#include "ui/equip/EquipDecompose.h"
#include "ui/equip/EquipDecomposeTips.h"
#include "ui/equip/EquipDetailUI.h"
#include "ui/equip/EquipRefineAllUI.h"
#include "ui/equip/EquipRefineUI.h"
#include "ui/mainhall/CCBuildingCom.h"

GAME_MODULE(EquipCom)

EquipCom::EquipCom() {
    registerNetHandler(
        cmd::EquipBag, [](const s2c_equip_bag& bag) { Game.equipDB->handleEquipInfo(bag); }, true, true);
    registerNetHandler(
        cmd::EquipUpdate, [](const s2c_equip_update& update) { Game.equipDB->handleEquipUpdate(update); }, true, true);
    registerNetHandler(
        cmd::EquipDeploy, [](const s2c_equip_deploy& deploy) { Game.equipDB->handleEquipDeployData(deploy); }, true,
        true);
    registerNetHandler(
        cmd::EquipDeployUpdate, [](const rec_equip_queue& worn) { Game.equipDB->handleUpdateEquipDeployData(worn); },
        true, true);
    // The refine dots hang on the refine limit and on the silver held. A currency event stands for every change of
    // its frame, so any of them may have brought silver.
    registerEventListener(GlobalEvent::ON_EQUIP_MAX_LV_CHANGE,
                          [] { Game.dispatchCustomEvent(GlobalEvent::EQUIP_UPDATE); });
    registerEventListener(GlobalEvent::ON_CURRENCY_CHANGE, [] {
        Game.dispatchCustomEvent(GlobalEvent::EQUIP_UPDATE);
        Game.notify(GlobalEvent::EQUIP_UPDATE);
    });
}

void EquipCom::reqEquipInfo() {
    request(cmd::EquipBag, {0});
}

void EquipCom::reqEquipDeployInfo() {
    request(cmd::EquipDeploy, {0});
}

// Bag pieces are named by id, but worn ones are stored with id 0, so reqOff and reqRefine name
// them by position and template id.
void EquipCom::reqWear(int position, const std::vector<int64_t>& ids) {
    request(cmd::EquipWear, {position, counted(ids)});
}

void EquipCom::reqOff(int position, const std::vector<int>& tids) {
    request(cmd::EquipOff, {position, counted(tids)}, [=](const CodeReply& reply) {
        // A refused take-off leaves the store as it was.
        if (reply.code != 0) return;
        // The handler for deploy updates fills slots but does not empty one, so the pieces are
        // removed here. This comes before the notification so that its listeners read the new
        // state.
        Game.equipDB->handleEquipOff(position, tids);
        Game.notify(cmd::EquipOff, position);
    });
}

// A template id may occur several times, once for each level that its piece is to gain.
void EquipCom::reqRefine(int position, const std::vector<int>& tids) {
    request(cmd::EquipRefine, {position, counted(tids)});
}

void EquipCom::reqRefineOne(int64_t id) {
    request(cmd::EquipRefineOne, {id});
}

void EquipCom::reqUpstep(int position, int currentTid, int targetTid) {
    request(cmd::EquipUpstep, {position, currentTid, targetTid});
}

void EquipCom::reqDecompose(const std::vector<int64_t>& ids) {
    request(cmd::EquipDecompose, {counted(ids)});
}

// Collects single-level steps of all worn pieces, sorts them by price and adds them up. With steps
// of 10, 20 and 30 and 35 silver, the sums are 10, 30 and 60: two steps go into `tids`, while
// `cost` is 60.
RefineBatch EquipCom::calcRefineCostByIdx(int position, int levels) {
    std::vector<std::pair<int, AttrList>> steps;
    for (const auto& [slot, piece] : Game.equipDB->getDeployEquipListByIdx(position)) {
        // Stops at the limit even when more levels are asked for: a piece at level 8 under a limit
        // of 10 gives two steps for `levels` 5, from 8 and from 9.
        for (int level = piece.lv; level - piece.lv < levels && level < EquipDB::getCurrEquipLevelLimit(); ++level) {
            const std::optional<AttrList> cost = EquipDB::getRefineCost(slot, level);
            // An empty price must not get into the list, because the sort reads the first entry of
            // each.
            if (!cost || cost->empty()) break;
            steps.emplace_back(piece.tid, *cost);
        }
    }
    // Sorted by the amount of the first cost entry; at equal amounts the higher template id goes
    // first.
    std::ranges::sort(steps, {}, [](const auto& step) { return std::pair(step.second.front().num, -step.first); });
    RefineBatch batch;
    for (const auto& [tid, cost] : steps) {
        EquipDB::addTo(batch.cost, cost);
        // Tested against the running sum, not the single step, so that the chosen steps can be
        // paid together.
        if (Game.checkConditionList(batch.cost)) batch.tids.push_back(tid);
    }
    return batch;
}

// The highest level is tested first, because a piece there has no smithy level to wait for. A
// level equal to the limit already counts as blocked.
std::string EquipCom::checkAndGetDHLimitTips(int level) {
    if (level >= EquipDB::MaxLv()) return stringCfgCom.content("equip_lv_max");
    if (level < EquipDB::getCurrEquipLevelLimit()) return "";
    // The first smithy level above the present one that lifts the limit past this level; the next one when none does.
    const CCBuildingCom& buildings = *Game.ccBuildingCom;
    const BuildingData* built = buildings.findBuildingData(buildings.getFirstBuildingId(E_BUILDING_TYPE::TIEJIANGPU));
    if (!built) return stringCfgCom.content("equip_lv_tips1");
    const int smithy = built->lv;
    // With the smithy at 3 and limits of 20 at 4 and 25 at 5, a piece of level 20 gets the tip for
    // 5. The loop ends where smithyLimit has no value.
    for (int above = smithy + 1; EquipDB::smithyLimit(above); ++above) {
        if (*EquipDB::smithyLimit(above) > level) return stringCfgCom.contentfmt("equip_lv_tips", above);
    }
    return stringCfgCom.contentfmt("equip_lv_tips", smithy + 1);
}

// The lowest piece decides, since one piece below the limit is enough to refine something. Without
// pieces `lowest` stays at the largest int, which gives the text for the highest level; callers
// must handle that case.
std::string EquipCom::checkLstAndGetDHLimitTips(const WornEquipment& pieces) {
    int lowest = std::numeric_limits<int>::max();
    for (const auto& [slot, piece] : pieces) lowest = std::min(lowest, piece.lv);
    return checkAndGetDHLimitTips(lowest);
}

void EquipCom::updateEquipItemPnl(Node& cell, const EquipData* piece, int slot) {
    cell.at("panShow").setVisible(piece != nullptr);
    cell.at("imgEmpty").setVisible(!piece);
    if (piece) {
        decorator::addToolAttr(cell.at("panShow"), {E_ROLE_ATTR_TYPE::EQUIP, piece->tid, 1},
                               {.mode = CellTap::none, .level = piece->lv});
    } else {
        // The clamp turns the default slot 0 into 1, so the path names a slot from 1 to kSlots.
        cell.at<ImageView>("imgEmpty")
            .loadTexture(formatText("uires/equip/yy%d.png", std::clamp(slot, 1, EquipDB::kSlots)));
    }
}

std::string EquipCom::getPosName(int slot) {
    return stringCfgCom.content("equip_pos_" + std::to_string(slot));
}

void EquipCom::openCCEquipDeployUI(int position, bool showControls, Node& parent) {
    parent.emplace<CCEquipDeployUI>(position, showControls);
}

void EquipCom::openEquipDetailUI(const EquipData& equipment, std::optional<int> position, bool disableControls) {
    openView<EquipDetailUI>(equipment, position, disableControls);
}

void EquipCom::openEquipUseUI(int position, int slot) {
    openView<CCEquipUseUI>(position, slot);
}

void EquipCom::openEquipRefineUI(const EquipData& piece, std::optional<int> position) {
    openView<EquipRefineUI>(piece, position);
}

void EquipCom::openEquipRefineAllUI(int position) {
    openView<EquipRefineAllUI>(position);
}

void EquipCom::openEquipGodUpgradePnl(int position) {
    openView<CCEquipGodUpgradeUI>(position);
}

// Splits the candidates by whether at least one open position would gain from them. Without such a
// piece there is nothing to keep, and the confirmation opens at once.
void EquipCom::openEquipDescomposeUI(const EquipList& candidates) {
    EquipList better, rest;
    for (const EquipData& piece : candidates) {
        bool useful = false;
        for (int position = 1; position <= EquipDB::MaxDeployPos; ++position)
            useful |= EquipDB::isPositionOpen(position) && Game.equipDB->isBetterThanWorn(position, piece);
        (useful ? better : rest).push_back(piece);
    }
    if (better.empty()) return openEquipDescomposeTipsUI(candidates);
    openView<EquipDecompose>(candidates, better, rest);
}

void EquipCom::openEquipDescomposeTipsUI(const EquipList& pieces) {
    openView<EquipDecomposeTips>(pieces);
}
