/*
 * Shows one piece beside itself a level higher, with the price, and asks the server to refine it.
 * The view keeps its own copy of the piece, which updatePanel renews from EquipDB whenever one of
 * the listened messages arrives. refine sends the request and changes nothing itself, so the new
 * level appears with the next update.
 */
#include "ui/equip/EquipRefineUI.h"

#include "Game.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "engine/core/Saturating.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "protocol/player.h"
#include "ui/common/decorator.h"
#include "ui/equip/EquipCom.h"
#include "ui/equip/EquipDB.h"
#include "ui/equip/equip_cells.h"

namespace {

constexpr Color kPayable{255, 255, 255};
constexpr Color kShort{232, 3, 8};

}  // namespace

EquipRefineUI::EquipRefineUI(const EquipData& piece, std::optional<int> position) : piece_(piece), position_(position) {
    loadLayout("ui/equip/EquipRefineUI", ViewType::partScr);
    onClick("btnRefine", &EquipRefineUI::refine);
    onNotify({cmd::EquipUpdate, cmd::EquipDeployUpdate, cmd::UpdatePlayerAttr}, &EquipRefineUI::updatePanel);
    updatePanel();
}

void EquipRefineUI::updatePanel() {
    // A bag piece is found again by its id. When neither lookup finds the piece, the last known
    // state stays.
    if (const EquipData* inBag = Game.equipDB->getEquipById(piece_.id)) piece_ = *inBag;
    // Positions count from 1, so 0 yields an empty list for a bag piece. A worn piece has no id
    // and is matched by template id.
    for (const auto& [slot, worn] : Game.equipDB->getDeployEquipListByIdx(position_.value_or(0))) {
        if (worn.tid == piece_.tid) piece_ = worn;
    }
    // Capped at the highest level, where both sides show the same values.
    const EquipData next = EquipDB::makeEquipData(piece_.tid, std::min(saturatingAdd(piece_.lv, 1), EquipDB::MaxLv()));
    auto& button = at<Button>("btnRefine");
    auto& tips = at<Text>("txtTips");
    // Button and tip start afresh, because an earlier run may have disabled the one or shown the
    // other.
    button.changeEnabled(true);
    tips.hide();
    // Must come before the limit check, which also returns a text at the highest level.
    if (piece_.lv >= EquipDB::MaxLv()) {
        button.changeEnabled(false);
    } else if (const std::string limit = EquipCom::checkAndGetDHLimitTips(piece_.lv); !limit.empty()) {
        // The button stays enabled here, so a tap makes refine show the same reason as a message.
        tips.setString(limit);
        tips.show();
    } else {
        button.setTitleString(stringCfgCom.content("equip_btn_refine"));
    }
    showEquipReadOnly(at("panItem1"), piece_);
    showEquipReadOnly(at("panItem2"), next);
    for (size_t i = 0; i < 2; ++i) {
        Node& row = at("attr" + std::to_string(i + 1));
        // The two lists are paired by index, so a row needs an entry in both.
        const bool both = i < piece_.refine_attr.size() && i < next.refine_attr.size();
        row.setVisible(both);
        if (!both) continue;
        const AttrTriple& attribute = piece_.refine_attr[i];
        const std::string icon = Game.attrCom->getTinyIcon(attribute);
        row.at("icon_1").setVisible(!icon.empty());
        if (!icon.empty()) row.at<ImageView>("icon_1").loadTexture(icon);
        row.at<Text>("txtName").setString(Game.attrCom->getName(attribute));
        row.at<Text>("txtVal").setString(std::to_string(attribute.num));
        row.at<Text>("txtRefineVal").setString(std::to_string(next.refine_attr[i].num));
        row.refreshLayout();
    }
    // Up to two cost cells, centred; a number the player cannot pay is red.
    const AttrList cost = EquipDB::getRefineCost(piece_.pos, piece_.lv).value_or(AttrList());
    for (size_t i = 0; i < 2; ++i) {
        Node& cell = at("cost" + std::to_string(i + 1));
        cell.setVisible(i < cost.size());
        if (i >= cost.size()) continue;
        decorator::addToolAttr(cell, cost[i]);
        cell.at<Text>("labNum").setTextColor(Game.checkEnough(cost[i]) ? kPayable : kShort);
    }
    at("panCost").refreshLayout();
}

void EquipRefineUI::refine() {
    // Checked before the price, so a blocked piece gets the reason for the limit and not a note on
    // missing silver.
    if (const std::string limit = EquipCom::checkAndGetDHLimitTips(piece_.lv); !limit.empty())
        return Game.tipMsg(limit);
    const std::optional<AttrList> cost = EquipDB::getRefineCost(piece_.pos, piece_.lv);
    // Nothing is sent without a price or when the player cannot pay; in the latter case the check
    // itself informs the player.
    if (!cost || !Game.checkEnoughAndTips(*cost)) return;
    // A worn piece is named by position and template id, a bag piece by its own id.
    position_ ? Game.equipCom->reqRefine(*position_, {piece_.tid}) : Game.equipCom->reqRefineOne(piece_.id);
}
