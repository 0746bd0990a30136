#include "ui/equip/EquipRefineAllUI.h"

#include "Game.h"
#include "config/StringTable.h"
#include "engine/widget/Text.h"
#include "protocol/player.h"
#include "ui/common/decorator.h"
#include "ui/equip/EquipCom.h"
#include "ui/equip/EquipDB.h"

namespace {

constexpr int kBatchLevels[] = {1, 5};

}  // namespace

EquipRefineAllUI::EquipRefineAllUI(int position) : position_(position) {
    loadLayout("ui/equip/EquipRefineAllUI", ViewType::partScr);
    at<Text>("txtDesc").setString(stringCfgCom.contentfmt("equip_idx_fmt", position));
    for (const int levels : kBatchLevels) onClick("btn" + std::to_string(levels), [this, levels] { refine(levels); });
    onNotify({cmd::EquipDeployUpdate, cmd::UpdatePlayerAttr}, &EquipRefineAllUI::updatePanel);
    updatePanel();
}

void EquipRefineAllUI::updatePanel() {
    at<Text>("txtTips").setString(
        EquipCom::checkLstAndGetDHLimitTips(Game.equipDB->getDeployEquipListByIdx(position_)));
    for (const int levels : kBatchLevels) {
        const RefineBatch batch = EquipCom::calcRefineCostByIdx(position_, levels);
        Node& price = at("pancost" + std::to_string(levels));
        at<Widget>("btn" + std::to_string(levels)).changeEnabled(!batch.cost.empty());
        price.setVisible(!batch.cost.empty());
        if (batch.cost.empty()) continue;
        decorator::showHeldOverNeeded(price, batch.cost.front(), !batch.tids.empty());
    }
}

void EquipRefineAllUI::refine(int levels) {
    const RefineBatch batch = EquipCom::calcRefineCostByIdx(position_, levels);
    if (!batch.tids.empty()) return Game.equipCom->reqRefine(position_, batch.tids);
    Game.checkEnoughAndTips(batch.cost);
}
