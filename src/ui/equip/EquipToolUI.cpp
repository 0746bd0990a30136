/*
 * Presents the equipment bag: a grid of the held pieces with its slot count, a time and red dots.
 * The constructor wires the grid and buttons once and ends in updatePanel, which runs again on the
 * three bag and item notifications and rereads Game.equipDB in full. Purchases and dialogs go out
 * through Game.equipCom and Game.toolCom; the view changes no bag data itself, so a result shows
 * up here by way of a notification.
 */
#include "ui/equip/EquipToolUI.h"

#include "Game.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "data/GameSystemCom.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "protocol/item.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/equip/EquipCom.h"
#include "ui/equip/EquipDB.h"
#include "ui/tool/ToolCom.h"
#include "ui/tool/ToolDB.h"

EquipToolUI::EquipToolUI() {
    loadLayout("ui/equip/EquipToolUI");
    storeViewType(ViewType::pageScr);
    pieces_.attach(at("lv"), {at("panItem")},
                   {this,
                    [this](Node& cell, const EquipData& piece) {
                        EquipCom::updateEquipItemPnl(cell, &piece);
                        // The place may be tapped after its piece left the bag, as when the finger came down
                        // before the push that took it: it opens what the bag holds now, or nothing.
                        onClick(cell, [id = piece.id] {
                            if (const EquipData* inBag = Game.equipDB->getEquipById(id))
                                Game.equipCom->openEquipDetailUI(*inBag);
                        });
                    }},
                   &at("panTips"));
    onClick("btnSlotBuy", &EquipToolUI::buySlots);
    onClick("btnDecompose", [] {
        if (Game.equipDB->getEquipCnt() == 0) return Game.tipMsg(stringCfgCom.content("equip_no_decompose"));
        Game.equipCom->openEquipDescomposeUI(Game.equipDB->getEquipLst());
    });
    onNotify({cmd::EquipBag, cmd::EquipUpdate, cmd::ItemUpdate}, &EquipToolUI::updatePanel);
    updatePanel();
}

void EquipToolUI::updatePanel() {
    constexpr int kSecondsPerPieceParam = 82;
    const EquipDB& store = *Game.equipDB;
    pieces_.setDataList(store.getEquipLst());
    at<Text>("labSlotCnt").setString(formatText("%d/%d", store.getEquipCnt(), store.getSlotCnt()));
    // The time shrinks as the bag fills: 12 empty slots at a parameter value of 300 give 3600, and
    // a full bag gives 0.
    at<Text>("txtLeftTime")
        .setString(TimeUtil.getFitFomatStr(store.getSlotEmptyCnt() * systemParam<double>(kSecondsPerPieceParam)));
    at("panLeftTime").setVisible(Game.gameSystemCom->isOpenBySystemId(E_SYSTEM_ID::ATTENDANT_EQUIP));
    at("btnSlotBuy").setVisible(store.getSlotCnt() < EquipDB::kLargestBag);
    at("imgRedBuy").setVisible(store.canBuySlots());
    // Marks decomposing exactly when no slot is left.
    at("imgRedDecompose").setVisible(store.getSlotEmptyCnt() == 0);
}

void EquipToolUI::buySlots() {
    const int item = EquipDB::getToolBuyItemId().at(0);
    // Stops here, with a tip, unless at least one of the item is held, so the dialog is not opened
    // for a purchase that cannot be paid.
    if (!Game.checkEnoughAndTips({AttrTriple::item(item, 1)})) return;
    // Of the two callbacks the first does nothing; the second uses up one item.
    Game.equipCom->tryShowModalDialog(
        {.content =
             stringCfgCom.contentfmt("equip_bag_slot_tips", Game.toolDB->getToolNum(item), EquipDB::slotsAddedBy(item)),
         .callback1 = {this, [] {}},
         .callback2 = {this, [item] { Game.toolCom->reqToUseItemByTid(item, 1); }}},
        "onBtnSlotBuy");
}
