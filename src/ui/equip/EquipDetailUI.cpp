/*
 * Fills the view for one piece from the values already stored in it, plus the description from the
 * table. Whether a position is given decides which buttons appear: with one, the piece can be
 * changed or taken off, without one it can be put to use. Read-only mode hides all four. Each
 * button hands over to another view or sends a request, then closes this one.
 */
#include "ui/equip/EquipDetailUI.h"

#include "Game.h"
#include "config/EquipmentConfig.h"
#include "data/AttrCom.h"
#include "engine/widget/Text.h"
#include "types/AttendantType.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/equip/EquipCom.h"
#include "ui/equip/equip_cells.h"

EquipDetailUI::EquipDetailUI(const EquipData& piece, std::optional<int> position, bool readOnly) {
    loadLayout("ui/equip/EquipDetailUI", ViewType::modal);
    EquipCom::updateEquipItemPnl(at("panItem"), &piece);
    // The name alone: the cell shows the refine level.
    showEquipName(at<Text>("txtName"), EquipData{.name = piece.name, .color = piece.color});
    at<Text>("txtPos").setString(EquipCom::getPosName(piece.pos));
    at<Text>("txtBasePower").setString(std::to_string(piece.basepower));
    at<Text>("txtPower").setString(std::to_string(piece.power));
    // Without a table row the description is left as the layout has it.
    if (const EquipmentRow* row = EquipmentConfig.find(piece.tid)) at<Text>("labDes").setString(row->desc);
    // Two lines each of the base and the refine attributes, those above 0; "无" without any refine line.
    const auto showLines = [this](const char* kind, const AttrList& attributes) {
        // The count of visible lines is returned so that the caller can tell when none showed:
        // amounts of 12 and 0 give 1.
        int shown = 0;
        for (size_t i = 0; i < 2; ++i) {
            const bool showing = i < attributes.size() && attributes[i].num > 0;
            const std::string line = std::to_string(i + 1);
            auto& name = at<Text>(formatText("txt%sAttrName%s", kind, line));
            auto& value = at<Text>(formatText("txt%sAttrVal%s", kind, line));
            name.setVisible(showing);
            value.setVisible(showing);
            if (!showing) continue;
            name.setString(Game.attrCom->getName(attributes[i]));
            value.setString("+" + std::to_string(attributes[i].num));
            ++shown;
        }
        return shown;
    };
    showLines("Base", piece.base_attr);
    at("txtNone").setVisible(showLines("Refine", piece.refine_attr) == 0);
    // Refreshed only now, when the texts and the visibility of the lines are settled.
    for (const char* lines : {"txtBaseAttrName1", "txtRefineAttrName1"}) at(lines).getParent()->refreshLayout();

    const auto offer = [&](const char* button, bool fits, auto action) {
        at(button).setVisible(fits && !readOnly);
        onClick(button, [this, action] {
            // The action is held by this view's click handler, so it runs before the view is
            // destroyed.
            action();
            destroy();
        });
    };
    // These closures copy the piece and the position, since `piece` is a reference that may end
    // with the constructor.
    offer("btnUp", true, [=] { Game.equipCom->openEquipRefineUI(piece, position); });
    offer("btnUse", !position,
          [] { Game.attendantCom->openAttendantDetailOnMain(toInt(E_ATTENDANT_DETAIL_TAB::EQUIP)); });
    // The position is read on the click only, and the button is hidden when there is none.
    offer("btnChange", position.has_value(), [=] { Game.equipCom->openEquipUseUI(*position, piece.pos); });
    offer("btnTakeoff", position.has_value(), [=] { Game.equipCom->reqOff(*position, {piece.tid}); });
}
