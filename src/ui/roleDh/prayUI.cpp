/*
 * Builds the prayer window, one cell per incense, from the rows of PlayerCom and the player's VIP
 * level and prayer mark. Tapping a cell's button checks the VIP level, then asks for confirmation;
 * confirming checks the cost and sends the request, and the window closes when that request's
 * callback runs.
 */
#include "ui/roleDh/prayUI.h"

#include "Game.h"
#include "config/ColorConfig.h"
#include "config/PrayConfig.h"
#include "config/StringTable.h"
#include "data/GameCom.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "protocol/player.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/text_ext.h"
#include "ui/role/CurrencyDB.h"
#include "ui/role/PlayerCom.h"
#include "ui/role/PlayerDB.h"
#include "util/common_util.h"

prayUI::prayUI(BaseCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/role/prayUI", ViewType::partScr);
    onClick("panShade", [this] { destroy(); });
    onClick("btnClose", [this] { destroy(); });
    at<Text>("labDes").setString(stringCfgCom.content("role_tips_5"));
    refreshOn({cmd::Pray});
    refresh();
}

// Rebuilds the whole list, emptying it first so that repeated calls do not pile up cells.
void prayUI::refresh() {
    Node& list = at("lv");
    list.removeAllChildren();
    const bool canPray = Game.playerDB->isNotify(E_PLAYER_RED_TYPE::PRAY);
    const std::vector<PrayRow>& incenses = PlayerCom::getPrayListData();
    for (size_t index = 0; index < incenses.size(); ++index) {
        const PrayRow& incense = incenses[index];
        const bool wantsVip = incenseVipOf(incense.id) > 0;
        Node& cell = list.add(at("panItem").deepClone<Node>());
        cell.at<ImageView>("img").loadTexture(incense.icon);
        auto& name = cell.at<Text>("labName");
        name.setString(incense.name);
        // The row's position picks the colour, counted from 1, so the order of the list matters
        // here.
        changeColor(name, ColorConfig.color(int(index) + 1), ColorScheme::C2);
        if (!incense.assets.empty()) {
            const AttrTriple& cost = incense.assets.front();
            const CurrencyData currency = Game.currencyDB->getCurrencyDataByType(cost.subtype, cost.num);
            cell.at<ImageView>("imgCost").loadTexture(currency.icon);
            cell.at<Text>("labValue").setString(common_util::unitConvert(cost.num));
        }
        cell.at<Text>("labCount").setString(Game.playerDB->getDHDay(incense.dh));
        cell.at("btnGet").setVisible(canPray);
        cell.at("imgPray").setVisible(!canPray);
        // With the mark on, an incense that needs VIP 3 shows a player at VIP 2 the tip in place
        // of the cost. The button stays visible, and tapping it gives a message. With the mark
        // off, imgPray replaces the button, and tip and cost are both hidden.
        const bool vipMet = Game.playerDB->getVip() >= incenseVipOf(incense.id);
        cell.at("labTips").setVisible(wantsVip && canPray && !vipMet);
        cell.at("imgCost").setVisible(canPray && vipMet);
        cell.at("labValue").setVisible(canPray && vipMet);
        // Copied because the handler runs long after this loop, when its local references are
        // gone.
        const AttrList costs = incense.assets;
        const int id = incense.id;
        const std::string incenseName = incense.name;
        onClick(cell.at("btnGet"), [this, costs, id, incenseName] {
            if (Game.playerDB->getVip() < incenseVipOf(id)) {
                return Game.tipMsg(stringCfgCom.content("wards_tips"));
            }
            onBtnGetClick(costs, id, incenseName);
        });
    }
}

void prayUI::onBtnGetClick(const AttrList& costs, int incenseId, const std::string& name) {
    Game.tinyCom->showModalDialog(
        {.content = stringCfgCom.contentfmt("pray_tips", name),
         .callback1 = {this, [](bool) {}},
         .callback2 = {this, [this, costs, incenseId](bool) {
                           // The cost is checked on confirming, not on opening the dialog, so it
                           // is judged by what the player holds at that moment.
                           if (!Game.checkEnoughAndTips(costs)) return;
                           Game.playerCom->reqToPray(incenseId, {this, [this](int) { destroy(); }});
                       }}});
}
