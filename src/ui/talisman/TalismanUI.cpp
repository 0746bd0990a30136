/*
 * Lists the talisman templates of the chosen position in rows of three cells. readRecords gathers
 * and sorts them into records_, and buildList then makes the rows and lets the cells appear one
 * after another. When a new talisman arrives, refreshCells fills the existing cells again without
 * rebuilding. Delayed fills and clicks find their record by template id, because records_ may have
 * been replaced in the meantime.
 */
#include "ui/talisman/TalismanUI.h"

#include "Game.h"
#include "config/ItemConfig.h"
#include "config/StringTable.h"
#include "engine/action/Actions.h"
#include "engine/widget/ListView.h"
#include "protocol/item.h"
#include "ui/common/ComContentUI.h"
#include "ui/common/uiext.h"
#include "ui/common/widget_ext.h"
#include "ui/talisman/TalismanCom.h"
#include "ui/talisman/TalismanDB.h"
#include "ui/tool/ToolCom.h"
#include "ui/tool/ToolDB.h"
#include "util/view_util.h"

namespace {

// Slots count from 1, so the last cell of a row takes the name pan0: slots 1, 2 and 3 give pan1,
// pan2 and pan0.
std::string cellName(int slot) {
    return "pan" + std::to_string(slot % TalismanUI::kCellsARow);
}

/// The chips that a combination takes, from the chip's own row.
int64_t chipsNeeded(int chip) {
    // An unknown chip gives 0, which callers read as not combinable.
    const ItemRow* row = ItemConfig.find(chip);
    return row ? row->chip_compose.need : 0;
}

}  // namespace

TalismanUI::TalismanUI(BaseCom* ctrler, int position) : UIer(ctrler), position_(std::clamp(position, 1, 3)) {
    loadLayout("ui/talisman/talismanUI", ViewType::fullScr);
    for (int tab = 1; tab <= 3; ++tab) onClick("tab" + std::to_string(tab), [this, tab] { choosePosition(tab); });
    onClick("btnTips", [] { common_util::openComContentUI({stringCfgCom.content("talisman_tips_5")}); });
    onNotify({cmd::TalismanNew}, &TalismanUI::refreshCells);
    onNotify({cmd::ItemUpdate}, &TalismanUI::showTabDots);
    showTabs();
    showTabDots();
    buildList();
}

void TalismanUI::onClose() {
    Game.notify("on_close_talismanUI");
    destroy();
}

void TalismanUI::readRecords() {
    records_.clear();
    for (const BaseTalismanRow& row : BaseTalismanConfig) {
        if (row.pos != position_) continue;
        if (auto grown = Game.talismanDB->parseMaxTalismanDataByTid(row.id)) records_.push_back(*grown);
    }
    // Higher quality comes first, and within one quality the lower template id.
    std::ranges::stable_sort(records_, [](const TalismanData& a, const TalismanData& b) {
        return a.quality != b.quality ? a.quality > b.quality : a.tid < b.tid;
    });
}

void TalismanUI::buildList() {
    readRecords();
    auto& list = at<ListView>("lv_talisman");
    list.removeAllItems();
    // Short lists are padded to kLeastCells: 5 records still make 12 slots in 4 rows, while 14
    // records make 5 rows.
    const int slots = std::max(int(records_.size()), kLeastCells);
    Node* row = nullptr;
    for (int slot = 1; slot <= slots; ++slot) {
        // True at slots 1, 4, 7 and so on, where a row begins; row is therefore set before any
        // cell is looked up in it.
        if (slot % kCellsARow == 1) {
            const Ref<Widget> made = at("panTalismasItem").deepClone<Widget>();
            list.pushBackCustomItem(made);
            row = made.get();
        }
        if (slot > int(records_.size())) continue;
        Node& cell = row->at(cellName(slot));
        // The delay grows with the slot, so slot 1 fills after 1/30 second and slot 12 after 0.4.
        // If the player has changed tabs by then, the id is not found and nothing is drawn.
        cell.runSeq({act::delay(slot * kStagger), act::call({this, [this, &cell, tid = records_[size_t(slot - 1)].tid] {
                                                                 const auto record = std::ranges::find(
                                                                     records_, tid, &TalismanData::tid);
                                                                 if (record != records_.end()) fillCell(cell, *record);
                                                             }})});
    }
}

void TalismanUI::refreshCells() {
    readRecords();
    const auto rows = at<ListView>("lv_talisman").getItems();
    // Slot 4 lies in row 1, as (4 - 1) / 3 is 1. The second condition stops the loop should there
    // be more records than the built rows can hold.
    for (size_t slot = 1; slot <= records_.size() && (slot - 1) / kCellsARow < rows.size(); ++slot)
        fillCell(rows[(slot - 1) / kCellsARow]->at(cellName(int(slot))), records_[slot - 1]);
}

void TalismanUI::fillCell(Node& cell, const TalismanData& talisman) {
    cell.setTag(talisman.tid);
    cell.show();
    TalismanCom::updateTailsmanCardWidget(cell, talisman);
    const int64_t needed = chipsNeeded(talisman.chip_id);
    // The test for needed above 0 matters: without it, a talisman with no combination would pass
    // with 0 chips held.
    const bool combinable = needed > 0 && Game.toolDB->getToolNum(talisman.chip_id) >= needed;
    cell.at("imgRed").setVisible(combinable);
    onClick(cell, [this, tid = talisman.tid] {
        const auto record = std::ranges::find(records_, tid, &TalismanData::tid);
        if (record != records_.end()) onCard(*record);
    });
    TalismanCom::showCardOwned(cell, Game.talismanDB->existTidTalisman(talisman.tid));
}

void TalismanUI::onCard(const TalismanData& talisman) {
    // Counted anew at the press, since the chips may have changed after the cell was filled. One
    // use of the chip item asks for the combination.
    const int64_t needed = chipsNeeded(talisman.chip_id);
    if (needed > 0 && Game.toolDB->getToolNum(talisman.chip_id) >= needed)
        return Game.toolCom->reqToUseItemByTid(talisman.chip_id, 1);
    Game.talismanCom->openTalismanShareUI(talisman.tid, talisman, TalismanShareState::GAIN_WAY);
}

void TalismanUI::showTabs() {
    for (int tab = 1; tab <= 3; ++tab) showAsTab(at<Widget>("tab" + std::to_string(tab)), tab == position_);
}

void TalismanUI::showTabDots() {
    // The dots cover the three positions, not just the one on display.
    for (int tab = 1; tab <= 3; ++tab)
        at("tab" + std::to_string(tab)).at("imgRed").setVisible(Game.talismanDB->checkHasTalismanCanCombine(tab));
}

void TalismanUI::choosePosition(int position) {
    // Pressing the current tab again does not restart the staggered appearance.
    if (position == position_) return;
    position_ = position;
    showTabs();
    buildList();
}
