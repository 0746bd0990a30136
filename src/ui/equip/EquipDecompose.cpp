/*
 * Shows the better pieces in a grid and passes either all candidates or only the rest on to the
 * confirmation view, depending on the button.
 */
#include "ui/equip/EquipDecompose.h"

#include "Game.h"
#include "ui/equip/EquipCom.h"
#include "ui/equip/equip_cells.h"

EquipDecompose::EquipDecompose(const EquipList& all, const EquipList& better, const EquipList& rest) {
    constexpr int kCellsInRow = 4;
    loadLayout("ui/equip/EquipDecompose", ViewType::partScr);
    pieces_.attach(at("lv"), {at("panItem")},
                   {this, [](Node& cell, const EquipData& piece) { showEquipReadOnly(cell, piece); }}, kCellsInRow);
    pieces_.setDataList(better);
    for (const auto& [button, chosen] : {std::pair{"btnDescompose", all}, {"btnKeep", rest}}) {
        onClick(button, [this, pieces = chosen] {
            // With nothing left after keeping the better pieces, the view just closes.
            if (!pieces.empty()) Game.equipCom->openEquipDescomposeTipsUI(pieces);
            destroy();
        });
    }
}
