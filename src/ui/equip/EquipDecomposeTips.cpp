/*
 * Sums up what the given pieces return, shows up to three of the rewards and sends the decompose
 * request on confirmation. The layout is filled once, in the constructor.
 */
#include "ui/equip/EquipDecomposeTips.h"

#include "Game.h"
#include "engine/widget/Text.h"
#include "ui/common/decorator.h"
#include "ui/equip/EquipCom.h"
#include "ui/equip/EquipDB.h"

EquipDecomposeTips::EquipDecomposeTips(const EquipList& pieces) {
    loadLayout("ui/equip/EquipDecomposeTips", ViewType::partScr);
    // At most three rewards show: one in the middle panel, two in the pair, the first three in the row of three.
    const AttrList rewards = EquipDB::calcEquipLstDecomposeAward(pieces);
    static const std::vector<std::vector<const char*>> kPanels{
        {}, {"pan2"}, {"pan4", "pan5"}, {"pan1", "pan2", "pan3"}};
    for (const char* name : {"pan1", "pan2", "pan3", "pan4", "pan5"}) at(name).hide();
    // The index is capped at 3, so five rewards fill the row of three and the last two are not
    // shown; without rewards all panels stay hidden.
    const std::vector<const char*>& used = kPanels[std::min<size_t>(rewards.size(), 3)];
    for (size_t i = 0; i < used.size(); ++i) {
        Node& panel = at(used[i]);
        panel.show();
        decorator::initTinyIconAndTips(panel.at("imgItem"), rewards[i]);
        panel.at<Text>("txtItemCnt").setString(std::to_string(rewards[i].num));
        panel.refreshLayout();
    }
    // The click needs only the ids, and its closure keeps a copy of them beyond the constructor.
    std::vector<int64_t> ids;
    for (const EquipData& piece : pieces) ids.push_back(piece.id);
    onClick("btnDescompose", [this, ids] {
        Game.equipCom->reqDecompose(ids);
        destroy();
    });
}
