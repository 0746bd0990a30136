/*
 * Lets the player make or raise the god piece of each slot in one line-up position. prospectOf
 * works out, from the equipment data, what a slot has, what it can become and at what cost; the
 * redraw, the slot taps and the upgrade button all ask it afresh, so no result is kept that could
 * go stale. The only states held here are the position and the selected slot. An upgrade is merely
 * requested, and the panel changes when a notification arrives.
 */
#include "ui/equip/CCEquipGodUpgradeUI.h"

#include "Game.h"
#include "config/StringTable.h"
#include "engine/widget/Text.h"
#include "lib/ActionEx.h"
#include "ui/common/ComContentUI.h"
#include "ui/common/decorator.h"
#include "ui/equip/EquipCom.h"
#include "ui/equip/EquipDB.h"
#include "ui/equip/equip_cells.h"
#include "ui/tool/ToolCom.h"
#include "util/table_util.h"
#include "util/view_util.h"

namespace {

constexpr AttrTriple kStone = AttrTriple::item(EquipDB::GodEquipItemId, 1);
constexpr Hover kDotBobbing{.range = 5, .time = 1.5};
constexpr Color kTooFewStones{255, 0, 0};

}  // namespace

CCEquipGodUpgradeUI::CCEquipGodUpgradeUI(int position) : position_(position) {
    loadLayout("ui/equip/CCEquipGodUpgradeUI", ViewType::modal);
    for (int slot = 1; slot <= EquipDB::kSlots; ++slot) {
        ActionEx::floatingUpAndDown(at("panItem_" + std::to_string(slot) + "/imgRed"), kDotBobbing);
        onClick("panItem_" + std::to_string(slot), [this, slot] {
            const std::optional<EquipData> piece = prospectOf(slot).current;
            // The first tap on a slot selects it, and a tap on the slot already selected opens the
            // details of its god piece, if it has one. std::exchange stores the new slot and
            // returns the old one for this comparison.
            if (std::exchange(slot_, slot) == slot && piece) Game.equipCom->openEquipDetailUI(*piece, position_, true);
            updatePanel();
        });
    }
    onClick("btnUpgrade", [this] {
        const Prospect prospect = prospectOf(slot_);
        // Nothing is sent at the highest step, where next is absent, or with too few stones. A tid
        // of 0 stands for a slot without a god piece.
        if (prospect.next && Game.checkEnoughAndTips({kStone.withNum(prospect.cost)}))
            Game.equipCom->reqUpstep(position_, prospect.current ? prospect.current->tid : 0, prospect.next->tid);
    });
    onClick("txtGoto", [] { Game.toolCom->openGainWayUI(kStone); });
    onClick("btnHelp", [] { common_util::openComContentUI({stringCfgCom.content("equip_help")}); });
    onNotify({cmd::EquipDeployUpdate, cmd::EquipOff}, &CCEquipGodUpgradeUI::updatePanel);
    updatePanel();
}

CCEquipGodUpgradeUI::Prospect CCEquipGodUpgradeUI::prospectOf(int slot) const {
    const WornEquipment pieces = Game.equipDB->getDeployEquipListByIdx(position_);
    const EquipData* worn = table_util::findIn(pieces, slot);
    // Step 0 covers both an empty slot and an ordinary piece; in either case current stays absent.
    const int step = worn ? EquipDB::godStepOf(worn->tid) : 0;
    Prospect prospect;
    if (step > 0) prospect.current = *worn;
    // At the highest step there is no next piece, the cost stays 0 and no dot is recommended.
    if (step >= EquipDB::MaxStep) return prospect;

    const int recommended = EquipDB::recommendedGodStep(worn, EquipDB::MaxStep);
    // Goes straight to the recommended step when that is further on, and otherwise up by one: from
    // step 1 with 3 recommended it aims at 3, with 1 recommended at 2. The cost below covers the
    // whole jump.
    const int nextStep = std::max(step + 1, recommended);
    // A god piece keeps its level in the preview; one made from an empty slot or an ordinary piece
    // is shown at level 0.
    prospect.next = EquipDB::makeEquipData(EquipDB::getGodEquipTid(nextStep, slot), step > 0 ? worn->lv : 0);
    prospect.cost = EquipDB::calcGodUpgradeCost(step, nextStep, slot);
    // False once the recommended step is reached, so the dots stop although the button still
    // allows a further step.
    prospect.recommended = step < recommended;
    return prospect;
}

void CCEquipGodUpgradeUI::updatePanel() {
    for (int slot = 1; slot <= EquipDB::kSlots; ++slot) {
        const Prospect prospect = prospectOf(slot);
        Node& cell = at("panItem_" + std::to_string(slot));
        EquipCom::updateEquipItemPnl(cell, prospect.current ? &*prospect.current : nullptr, slot);
        cell.at("imgSel").setVisible(slot == slot_);
        // A slot that can rise shows the bobbing dot on its god piece, or the panel's dot while it has none.
        const bool rises = prospect.recommended && Game.checkEnough(kStone.withNum(prospect.cost));
        cell.at("imgRed").setVisible(rises && prospect.current);
        at("imgRed" + std::to_string(slot)).setVisible(rises && !prospect.current);
    }
    const Prospect prospect = prospectOf(slot_);
    showEquipSide(at("panBefore"), prospect.current, slot_);
    // At the highest step both sides show the same piece, and the button below is disabled.
    showEquipSide(at("panAfter"), prospect.next ? prospect.next : prospect.current, slot_);
    at<Text>("txtName").setString(stringCfgCom.content(prospect.current ? "equip_god_preview1" : "equip_god_preview2"));
    at<Text>("btnUpgrade/txt").setString(stringCfgCom.content(prospect.current ? "equip_god_btn1" : "equip_god_btn2"));
    at<Widget>("btnUpgrade").changeEnabled(prospect.next.has_value());
    decorator::showHeldOverNeeded(at("panCost"), kStone.withNum(prospect.cost));
    if (!Game.checkEnough(kStone.withNum(prospect.cost))) at<Text>("panCost/labOwnNum").setTextColor(kTooFewStones);
}
