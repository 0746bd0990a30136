/*
 * Turns an EquipData into what a cell, a name label or a side panel shows. showEquipSide builds on
 * the other three functions and also covers a slot without a piece.
 */
#include "ui/equip/equip_cells.h"

#include "Game.h"
#include "config/ColorConfig.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "engine/widget/Text.h"
#include "ui/common/clicks.h"
#include "ui/common/text_ext.h"
#include "ui/equip/EquipCom.h"

std::string describeAttrs(const AttrList& attributes) {
    std::string text;
    // The separator depends on what is already written, not on the index, so skipped attributes
    // leave no gap: amounts 0, 15 and 3 give two entries, "+15" and "+3", parted by two spaces.
    for (const AttrTriple& attribute : attributes) {
        if (attribute.num > 0)
            text += formatText("%s%s +%d", text.empty() ? "" : "  ", Game.attrCom->getAttrData(attribute).name,
                               attribute.num);
    }
    return stringCfgCom.contentOr(text, "common_none");
}

void showEquipReadOnly(Node& cell, const EquipData& piece) {
    EquipCom::updateEquipItemPnl(cell, &piece);
    // The handler holds its own copy, so a tap opens the piece as it was when the cell was filled.
    bindClickFunc(cell, {&cell, [piece] { Game.equipCom->openEquipDetailUI(piece, {}, true); }});
}

void showEquipName(Text& label, const EquipData& piece) {
    label.setString(piece.lv > 0 ? formatText("%s+%d", piece.name, piece.lv) : piece.name);
    changeColor(label, ColorConfig.color(E_ROLE_ATTR_TYPE::EQUIP, piece.color), ColorScheme::C2);
}

void showEquipSide(Node& side, const std::optional<EquipData>& piece, int slot) {
    Node& cell = side.at("panItem");
    piece ? showEquipReadOnly(cell, *piece) : EquipCom::updateEquipItemPnl(cell, nullptr, slot);
    // A node filled earlier with a piece may still carry that piece's handler; an empty slot must
    // not react to it.
    cell.as<Widget>().setTouchEnabled(piece.has_value());
    showEquipName(side.at<Text>("labName"),
                  piece.value_or(EquipData{.name = EquipCom::getPosName(slot), .color = E_COLOR_TYPE::WHITE}));
    side.at<Text>("txtPower").setString(std::to_string(piece ? piece->power : 0));
    side.at<Text>("txtAttr").setString(describeAttrs(piece ? piece->total_attr : AttrList()));
}
