/*
 * Lists the bag pieces that fit one slot, highest power first, with the worn piece on top. The
 * constructor takes both from EquipDB, and fillRow draws each row and ties its button to a request
 * of EquipCom. A tap sends the request and closes the view, so the list is not refreshed in place.
 */
#include "ui/equip/CCEquipUseUI.h"

#include "Game.h"
#include "engine/widget/Text.h"
#include "ui/equip/EquipCom.h"
#include "ui/equip/EquipDB.h"
#include "ui/equip/equip_cells.h"

CCEquipUseUI::CCEquipUseUI(int position, int slot) : position_(position) {
    loadLayout("ui/equip/CCEquipUseUI", ViewType::partScr);
    EquipList pieces = Game.equipDB->getEquipLst();
    std::erase_if(pieces, [slot](const EquipData& piece) { return piece.pos != slot; });
    std::ranges::sort(pieces, std::greater(),
                      [](const EquipData& piece) { return std::tie(piece.power, piece.color, piece.id); });
    at("panEmpty").setVisible(pieces.empty());
    // Inserted after the sort and the empty check, so the worn piece stays first and panEmpty
    // speaks of the bag alone.
    if (const WornEquipment worn = Game.equipDB->getDeployEquipListByIdx(position); worn.contains(slot))
        pieces.insert(pieces.begin(), worn.at(slot));
    pieces_.attach(at("lv"), {at("row"), 6}, {this, &CCEquipUseUI::fillRow});
    pieces_.setDataList(pieces);
}

void CCEquipUseUI::fillRow(Node& row, const EquipData& piece) {
    showEquipReadOnly(row.at("panItem"), piece);
    showEquipName(row.at<Text>("labName"), piece);
    row.at<Text>("txtPingfen").setString(std::to_string(piece.power));
    // Two lines of the total attributes, those above 0.
    for (size_t i = 0; i < 2; ++i) {
        auto& line = row.at<Text>("txtAttr" + std::to_string(i + 1));
        const bool shown = i < piece.total_attr.size() && piece.total_attr[i].num > 0;
        line.setVisible(shown);
        if (shown) line.setString(describeAttrs({piece.total_attr[i]}));
    }
    row.at("txtAttr1").getParent()->refreshLayout();
    // EquipDB builds worn pieces without an id, so 0 marks the worn row.
    const bool worn = piece.id == 0;
    row.at("board2").setVisible(worn);
    row.at("btnUse").setVisible(!worn);
    row.at("btnTakeoff").setVisible(worn);
    // The closure holds its own copy of the piece, as the reference may not outlast this call.
    onClick(row.at(worn ? "btnTakeoff" : "btnUse"), [=, this] {
        worn ? Game.equipCom->reqOff(position_, {piece.tid}) : Game.equipCom->reqWear(position_, {piece.id});
        destroy();
    });
}
