#include "ui/equip/EquipRefineUI.h"

#include "Game.h"
#include "engine/widget/Text.h"
#include "protocol/player.h"
#include "ui/common/decorator.h"
#include "ui/equip/EquipCom.h"
#include "ui/equip/EquipDB.h"
#include "ui/equip/equip_cells.h"

EquipRefineUI::EquipRefineUI(const EquipData& piece, std::optional<int> position) : piece_(piece), position_(position) {
    loadLayout("ui/equip/EquipRefineUI", ViewType::partScr);
    onClick("btnRefine", &EquipRefineUI::refine);
    onNotify({cmd::EquipUpdate, cmd::EquipDeployUpdate, cmd::UpdatePlayerAttr}, &EquipRefineUI::updatePanel);
    updatePanel();
}

void EquipRefineUI::updatePanel() {
    if (const EquipData* inBag = Game.equipDB->getEquipById(piece_.id)) piece_ = *inBag;
    for (const auto& [slot, worn] : Game.equipDB->getDeployEquipListByIdx(position_.value_or(0))) {
        if (worn.tid == piece_.tid) piece_ = worn;
    }
    const bool highest = piece_.lv >= EquipDB::MaxLv();
    showEquipSide(at("panBefore"), piece_, piece_.pos);
    showEquipSide(at("panAfter"), EquipDB::makeEquipData(piece_.tid, highest ? piece_.lv : piece_.lv + 1), piece_.pos);
    at<Widget>("btnRefine").changeEnabled(!highest);
    at<Text>("txtTips").setString(EquipCom::checkAndGetDHLimitTips(piece_.lv));
    const AttrList cost = EquipDB::getRefineCost(piece_.pos, piece_.lv).value_or(AttrList());
    at("panCost").setVisible(!cost.empty());
    if (!cost.empty()) decorator::showHeldOverNeeded(at("panCost"), cost.front());
}

void EquipRefineUI::refine() {
    if (const std::string limit = EquipCom::checkAndGetDHLimitTips(piece_.lv); !limit.empty())
        return Game.tipMsg(limit);
    const std::optional<AttrList> cost = EquipDB::getRefineCost(piece_.pos, piece_.lv);
    if (!cost || !Game.checkEnoughAndTips(*cost)) return;
    position_ ? Game.equipCom->reqRefine(*position_, {piece_.tid}) : Game.equipCom->reqRefineOne(piece_.id);
}
