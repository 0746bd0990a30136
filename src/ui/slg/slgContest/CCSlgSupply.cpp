/*
 * Lists the supplies of one land, with price and bonus worked out from the number already bought,
 * and takes a purchase through a confirmation to the request. The list is drawn from what
 * Game.slgCom holds for the land and drawn anew when a SlgCaveSupplyInfo for that land arrives.
 * buy tests the limits and has confirmText word the dialog; the confirmed callback then checks the
 * cost and sends reqCaveSupply. The view doesn't change the bought counts itself.
 */
#include "ui/slg/slgContest/CCSlgSupply.h"

#include "Game.h"
#include "config/StringTable.h"
#include "config/WorldMapConfig.h"
#include "data/AttrCom.h"
#include "data/GameCom.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "protocol/home.h"
#include "protocol/limits.h"
#include "protocol/player.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/decorator.h"
#include "ui/common/text_ext.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/slgContest/ContestBar.h"
#include "util/common_util.h"

namespace {

constexpr Color kLimitColour = Color::rgb(0x9fc3d6);

}  // namespace

CCSlgSupply::CCSlgSupply(int landId) : landId_(landId) {
    loadLayout("ui/slg/slgContest/CCSlgSupply", ViewType::partScr);
    rows_.attach(at("scv"), {at("panItem"), 0}, {this, &CCSlgSupply::fillRow});
    // Opened from the contest's home rather than the land's panel, the land's supplies may not have been asked for.
    if (!Game.slgCom->getCaveSupplyInfo(landId)) Game.slgCom->reqSupplyInfo(landId);
    drawList();
    drawBar();
    onClick("btnClose", [this] { destroy(); });
    onNotify(cmd::SlgCaveSupplyInfo, [this](const s2c_slg_cave_supply& supply) {
        // An answer for another land leaves the list alone; the bar is redrawn either way.
        if (supply.id == landId_) drawList();
        drawBar();
    });
    onNotify({cmd::HomeSoldiers, cmd::UpdatePlayerAttr}, [this] { drawBar(); });
}

void CCSlgSupply::drawList() {
    const s2c_slg_cave_supply* supply = Game.slgCom->getCaveSupplyInfo(landId_);
    std::vector<SlgCaveSupplyEntry> entries;
    // While no supplies are held for the land, the list is empty and panEmpty shows.
    if (supply) {
        for (const SlgCaveSupplyEntry& entry : supply->supply_list) {
            // Entries without a config row are dropped here, which lets fillRow call get on the id
            // without a check.
            if (WorldFairyLandSupplyConfig.contains(entry.id)) entries.push_back(entry);
        }
    }
    rows_.setDataList(entries);
    at("panEmpty").setVisible(entries.empty());
}

void CCSlgSupply::drawBar() {
    Node& bar = at("panTop");
    contest_bar::drawCurrencies(bar);
    contest_bar::drawSoldiers(bar.at("panSoldier"));
}

void CCSlgSupply::fillRow(Node& row, const SlgCaveSupplyEntry& entry) {
    const WorldFairyLandSupplyRow& supply = WorldFairyLandSupplyConfig.get(entry.id);
    if (const std::optional<AttrTriple> price = supply.priceAfter(entry.bought))
        decorator::addToolAttr(row.at("panPrice"), *price);
    row.at<Text>("labName").setString(supply.name);
    row.at<ImageView>("imgIcon").loadTexture(supply.icon);
    changeString(row.at<Text>("labDesc"), formatText(supply.desc, supply.bonusAfter(entry.bought)));
    Text& limit = row.at<Text>("labLimit");
    limit.setVisible(supply.limit_type != 0);
    if (supply.limit_type != 0) {
        // The limit type picks the text: type 2 uses "slg_buy_supply2".
        limit.setString(stringCfgCom.contentfmt("slg_buy_supply" + std::to_string(supply.limit_type),
                                                leftOf(supply.limit_num, entry.bought), supply.limit_num));
        limit.setTextColor(kLimitColour);
    }
    // The click works on a copy of the entry, so buy sees the bought count from when the row was
    // filled.
    onClick(row.at("btnBuy"), [this, entry] { buy(entry); });
}

std::string CCSlgSupply::confirmText(const WorldFairyLandSupplyRow& row, int bought) {
    // The empty triple keeps the text working without a price; buy returns before it gets that
    // far.
    const AttrTriple price = row.priceAfter(bought).value_or(AttrTriple{});
    const std::string priceName = Game.attrCom->getName({price.type, price.subtype});
    // Type 2 gets a second sentence with the score and the bonus, which is shown divided by 100: a
    // value of 250 reads 2.5.
    if (row.limit_type == 2) {
        return stringCfgCom.contentfmt("slg_cave_shop_buy2", price.num, priceName, row.name) +
               stringCfgCom.contentfmt("slg_cave_shop_buy3", common_util::unitConvert(row.score), row.value() / 100.0);
    }
    return stringCfgCom.contentfmt("slg_cave_shop_buy", price.num, priceName, row.name);
}

void CCSlgSupply::buy(const SlgCaveSupplyEntry& entry) {
    const WorldFairyLandSupplyRow* row = WorldFairyLandSupplyConfig.find(entry.id);
    if (!row) return;
    if (entry.bought >= row->limit_num) return Game.tipMsg(stringCfgCom.content("shop_no_time_left"));
    // A soldier supply is refused at the ceiling: 500 of 500 gives the tip, 499 of 500 passes.
    if (row->effect() == WorldFairyLandSupplyRow::kSoldierEffect &&
        Game.ccBuildingCom->getSoldierMaxNum() <= Game.ccBuildingCom->getSoldierNum())
        return Game.tipMsg(stringCfgCom.content("slg_cave_supply_tip1"));
    const std::optional<AttrTriple> price = row->priceAfter(entry.bought);
    if (!price) return;
    const int landId = landId_;
    const int supplyId = entry.id;
    const AttrList cost{*price};
    // The callbacks hold copies and are bound to Game.slgCom, not to this view, so they read none
    // of its members should it close first. The cost is the price at the click; whether it can be
    // paid is checked only on confirming.
    const auto confirmed = [landId, supplyId, cost] {
        Game.checkEnoughAndTips(
            cost, {Game.slgCom.get(), [landId, supplyId] { Game.slgCom->reqCaveSupply(landId, supplyId); }});
    };
    ModalDialogParams dialog{.content = confirmText(*row, entry.bought),
                             .callback2 = {Game.slgCom.get(), [confirmed](bool) { confirmed(); }},
                             .directCallback = {Game.slgCom.get(), confirmed}};
    if (row->limit_type == 2) return Game.tinyCom->showModalDialog(dialog);
    Game.slgCom->tryShowModalDialog(dialog, kDialogSuffix);
}
