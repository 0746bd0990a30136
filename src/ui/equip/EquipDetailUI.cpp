#include "ui/equip/EquipDetailUI.h"

#include "Game.h"
#include "engine/widget/Text.h"
#include "types/AttendantType.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/equip/EquipCom.h"
#include "ui/equip/equip_cells.h"

EquipDetailUI::EquipDetailUI(const EquipData& piece, std::optional<int> position, bool readOnly) {
    loadLayout("ui/equip/EquipDetailUI", ViewType::modal);
    EquipCom::updateEquipItemPnl(at("panItem"), &piece);
    showEquipName(at<Text>("txtName"), piece);
    at<Text>("txtPos").setString(EquipCom::getPosName(piece.pos));
    at<Text>("txtBasePower").setString(std::to_string(piece.basepower));
    at<Text>("txtPower").setString(std::to_string(piece.power));
    at<Text>("txtBaseAttr").setString(describeAttrs(piece.base_attr));
    at<Text>("txtRefineAttr").setString(describeAttrs(piece.refine_attr));

    const auto offer = [&](const char* button, bool fits, auto action) {
        at(button).setVisible(fits && !readOnly);
        onClick(button, [this, action] {
            action();
            destroy();
        });
    };
    offer("btnUp", true, [=] { Game.equipCom->openEquipRefineUI(piece, position); });
    offer("btnUse", !position,
          [] { Game.attendantCom->openAttendantDetailOnMain(toInt(E_ATTENDANT_DETAIL_TAB::EQUIP)); });
    offer("btnChange", position.has_value(), [=] { Game.equipCom->openEquipUseUI(*position, piece.pos); });
    offer("btnTakeoff", position.has_value(), [=] { Game.equipCom->reqOff(*position, {piece.tid}); });
}
