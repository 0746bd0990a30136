/*
 * Presents one unbought VIP gift at a time and closes itself when none is left. refresh() picks
 * the gift from RechargeCom and keeps its level in gift_, which btnGet sends when tapped.
 */
#include "ui/recharge/LvUpView.h"

#include "Game.h"
#include "config/VipConfig.h"
#include "engine/core/Saturating.h"
#include "engine/widget/Text.h"
#include "protocol/limits.h"
#include "types/AttrType.h"
#include "ui/common/decorator.h"
#include "ui/recharge/RechargeCom.h"
#include "ui/recharge/vip_desc.h"
#include "ui/role/PlayerDB.h"

LvUpView::LvUpView(BaseCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/recharge/lvUpTips", ViewType::modal);
    onClick("btnGet", [this] { Game.rcgCom->c2sDrawGift(gift_); });
    refreshOn({cmd::VipGiftLog});
    refresh();
}

void LvUpView::refresh() {
    // The list runs from the player's level down to 0, so its front is the highest: at VIP 4 with
    // 4 and 3 bought, gift_ becomes 2.
    const std::vector<int> due = Game.rcgCom->getNotGotIds();
    if (due.empty()) return destroy();
    gift_ = due.front();
    const int level = Game.playerDB->getVip();
    const int64_t experience = Game.playerDB->getVipExp();
    const VipRow* current = VipConfig.find(level);
    at<Text>("txtNextVip").setString(formatText("VIP%s", saturatingAdd(level, 1)));
    at<Text>("txtNeed").setString(lackOf(current ? current->exp : 0, experience));
    at<Text>("txtGrade").setString(formatText("VIP%s", level));
    at<Text>("txtPrvlg").setString(formatText("VIP%s", gift_));

    fillVipDesc(at("scvDesc"), at("descTpl"), current ? current->desc : std::vector<std::string>{}, {});
    const VipRow& gift = VipConfig.get(gift_);
    at<Text>("panOriPrice/labNum").setString(gift.ori_price);
    at<Text>("panNowPrice/labNum").setString(gift.price);
    auto& cells = at("panGift");
    cells.removeAllChildren();
    decorator::fillCells(cells, at("giftTpl"), gift.gift);
    // An unbought gift is certain from here on, so the bought mark and the button need no check.
    at("imgBought").setVisible(false);
    at<Widget>("btnGet").changeEnabled(true);
}
