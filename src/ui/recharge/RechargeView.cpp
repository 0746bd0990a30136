/*
 * Draws a page with two tabs, products on tab 1 and VIP levels on tab 3, from the config tables
 * and the state held by RechargeCom and PlayerDB. The constructor shows the tab asked for and
 * leaves the other to a short delay; refresh() rebuilds both. Cells and the gift button change
 * nothing themselves but pass the request to RechargeCom. The VIP level on display lives in
 * vipPage_, which the arrows move and buyGift() reads. Look decides the layout, the product types
 * left out, the text colours and the review mode, so the same code serves every variant.
 */
#include "ui/recharge/RechargeView.h"

#include "Game.h"
#include "config/StringTable.h"
#include "config/VipConfig.h"
#include "data/GameSystemCom.h"
#include "engine/core/Saturating.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/ScrollView.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "protocol/limits.h"
#include "types/AttrType.h"
#include "types/GlobalEvent.h"
#include "types/SystemFuncType.h"
#include "ui/common/decorator.h"
#include "ui/common/widget_ext.h"
#include "ui/recharge/RechargeCom.h"
#include "ui/role/PlayerDB.h"

namespace {

constexpr int kCellsInRow = 3;
// These ids lead the list in this order and, at three cells a row, fill the first row when the
// table has them all.
constexpr int kFirstRow[] = {kMonthCardProduct, kWeekCardProduct, 9};
constexpr int64_t kDay = 86400;

RechargeCom& com() {
    return *Game.rcgCom;
}

}  // namespace

RechargeView::RechargeView(BaseCom* ctrler, const std::string& page, std::optional<int> vipLevel)
    : RechargeView(ctrler, page, vipLevel,
                   {.layout = "ui/recharge/rechargeView", .excludedTypes = {4, 5, 6, 7}, .colours = {.fontSize = 22}}) {
}

RechargeView::RechargeView(BaseCom* ctrler, const std::string& page, std::optional<int> vipLevel, Look look)
    : UIer(ctrler), look_(std::move(look)) {
    loadLayout(look_.layout, ViewType::fullScr);
    com().setFRcgRed(false);
    at<Text>("labTitle").setString(stringCfgCom.content("recharge"));
    // Without a requested level the page opens on the player's own. This is only a first bound:
    // showVipLevel() clamps again, against the ids the table really has.
    vipPage_ = std::clamp(vipLevel.value_or(Game.playerDB->getVip()), 0, int(VipConfig.size()) - 1);
    onClick("cb1", [this] { showTab(1); });
    onClick("cb3", [this] { showTab(3); });
    onClick("btnPrev", [this] { showVipLevel(vipPage_ - 1); });
    onClick("btnNext", [this] { showVipLevel(vipPage_ + 1); });
    onClick("btnGet", &RechargeView::buyGift);
    for (const auto event : {GlobalEvent::ON_GET_PLAYER_DATA, GlobalEvent::ON_CURRENCY_CHANGE})
        listenCustomEvent(event, [this] { drawTopBar(); });
    // The server's switch closes recharge at once, and so does a system list without it.
    for (const auto event : {GlobalEvent::ON_SYSTEM_OPEN, GlobalEvent::ON_FUNC_STATE_CHANGE}) {
        listenCustomEvent(event, [this] {
            if (!Game.gameSystemCom->isOpenBySystemId(toInt(E_SYSTEM_TYPE::RECHARGE))) destroy();
        });
    }
    refreshOn({cmd::VipGiftBuy, cmd::VipGiftLog});
    // Any page name other than "vip" opens the products.
    tab_ = page == "vip" ? 3 : 1;
    showTab(tab_);
    // The other page follows a moment later, so that the first shows at once.
    doSthDelay([this] { tab_ == 1 ? buildVipPage() : buildRcgPage(); }, 0.003);
}

// Rebuilds the hidden page as well. vipPage_ is left alone, so a player who is browsing another
// level stays on it.
void RechargeView::refresh() {
    drawTopBar();
    buildRcgPage();
    buildVipPage();
}

// Only 1 and 3 have a panel; another number would hide both. The page shown is rebuilt on each
// switch, which picks up what changed while it was hidden.
void RechargeView::showTab(int tab) {
    tab_ = tab;
    showAsTab(at<Widget>("cb1"), tab == 1);
    showAsTab(at<Widget>("cb3"), tab == 3);
    at("panRcg").setVisible(tab == 1);
    at("panVip").setVisible(tab == 3);
    drawTopBar();
    if (tab == 1) return buildRcgPage();
    com().setVipRed();
    buildVipPage();
}

void RechargeView::drawTopBar() {
    const int level = Game.playerDB->getVip();
    const int64_t experience = Game.playerDB->getVipExp();
    const VipRow* row = VipConfig.find(level);
    // A level without a row needs 0, which the bar below shows as full.
    const int64_t needed = row ? row->exp : 0;
    at<Text>("txtVip").setString(formatText("VIP%s", level));
    at<Text>("txtNextVip").setString(formatText("VIP%s", saturatingAdd(level, 1)));
    at<Text>("txtNeed").setString(lackOf(needed, experience));
    at<Text>("txtExp").setString(formatText("%s/%s", experience, needed));
    // With 150 of 200 the bar stands at 75; experience beyond the need is capped at 100. The test
    // for a need above 0 also keeps the division from running on zero.
    at<LoadingBar>("barExp").setPercent(needed > 0 ? std::min(100.0, 100.0 * double(experience) / double(needed))
                                                   : 100);
    // Both are needed: a gift not yet bought at or below the player's level, and the flag that
    // opening the VIP tab passes through setVipRed().
    at("cb3/imgRed").setVisible(com().getUnGotNum() > 0 && com().getVipRed());
}

// Puts the fixed first-row ids ahead of the remaining products, which follow by falling id. If
// those are 10, 11, 12 and 13 and the first row is complete, the second row holds 13, 12, 11 and
// the third holds 10. All cells are thrown away and cloned anew, so no reference to a cell may be
// kept across a call.
void RechargeView::buildRcgPage() {
    const ConfigTable<RechargeRow>& table = look_.reviewMode ? IosVerifyRechargeConfig : RechargeConfig;
    std::vector<int> ids;
    for (const int id : table.getIds()) {
        // The type filter covers only the ids collected here; those of kFirstRow are inserted
        // afterwards and are shown whatever their type.
        if (look_.excludedTypes.contains(table.get(id).type)) continue;
        if (std::ranges::find(kFirstRow, id) == std::end(kFirstRow)) ids.push_back(id);
    }
    std::ranges::sort(ids, std::greater());
    ids.insert(ids.begin(), std::begin(kFirstRow), std::end(kFirstRow));

    auto& list = at<ScrollView>("scvRcg");
    list.removeAllChildren();
    Node* row = nullptr;
    for (size_t i = 0; i < ids.size(); ++i) {
        // The first-row ids were inserted without consulting the table, so one that it lacks is
        // dropped here and the next product moves up. Testing this before a row is made avoids
        // leaving an empty row behind.
        if (!table.find(ids[i])) continue;
        if (!row || row->getChildren().size() == kCellsInRow) row = &list.add(at("rowTpl").deepClone());
        Node& cell = row->add(at("cellTpl").deepClone());
        cell.setName("rcgCell");
        const bool card = ids[i] == kMonthCardProduct || ids[i] == kWeekCardProduct;
        card ? fillCard(cell, ids[i]) : fillProduct(cell, ids[i]);
    }
}

void RechargeView::fillProduct(Node& cell, int productId) {
    const ConfigTable<RechargeRow>& table = look_.reviewMode ? IosVerifyRechargeConfig : RechargeConfig;
    const RechargeRow& product = table.get(productId);
    const bool bought = com().getDB().isRecharged(productId);
    cell.at<Text>("txtPrice").setString(formatText("￥%s", product.rmb));
    // In review mode a pack is described by its text; otherwise the diamond count is shown with
    // its icon.
    const bool namedPack = look_.reviewMode && product.type == RechargeRow::kPack;
    cell.at<Text>("txtDiamond").setString(namedPack ? product.gold_desc : std::to_string(product.diamond));
    cell.at("imgDiamond").setVisible(!namedPack);
    cell.at<ImageView>("imgIcon").loadTexture(product.iconPath());
    // The bonus on offer depends on whether the product was ever bought. With firstextra_gold 60
    // and extra_gold 20 the cell reads 首充赠60 before the first purchase and 赠20 after it; a bonus
    // of 0 hides the panel.
    const int64_t bonus = bought ? product.extra_gold : product.firstextra_gold;
    cell.at("panBonus").setVisible(bonus > 0);
    cell.at<Text>("panBonus/txtBonus").setString(formatText(bought ? "赠%s" : "首充赠%s", bonus));
    cell.at("panPrice").setVisible(true);
    cell.at("panBought").setVisible(false);
    // At most one flag is visible: the first until the product has been bought, then the one that
    // flag_type selects, or none for other values.
    cell.at("imgFlag1").setVisible(!bought);
    cell.at("imgFlag2").setVisible(bought && product.flag_type == 1);
    cell.at("imgFlag3").setVisible(bought && product.flag_type == 2);
    onClick(cell, [productId] { com().reqRcg(productId, true); });
}

void RechargeView::fillCard(Node& cell, int productId) {
    const RechargeRow& product = RechargeConfig.get(productId);
    const ProductState card = com().getDB().getDataByType(product.type);
    // card.time is an end timestamp in seconds, and -1 counts as not held. With 90000 seconds left
    // the cell shows the remaining days; with 80000 it shows the price again.
    const double left = double(card.time) - TimeUtil.getCurTimeStamp();
    // Within a day of its end a card is on sale again.
    const bool held = card.time != -1 && left >= kDay;
    cell.at<Text>("txtPrice").setString(formatText("￥%s", product.rmb));
    cell.at<Text>("txtDiamond").setString(product.gold_desc);
    cell.at<ImageView>("imgIcon").loadTexture(product.iconPath());
    cell.at("panBonus").setVisible(false);
    cell.at("panPrice").setVisible(!held);
    cell.at("panBought").setVisible(held);
    if (held) cell.at<Text>("panBought/txtDays").setString(formatText("剩余%s天", RechargeCom::daysLeft(card)));
    cell.at("imgDiamond").setVisible(look_.reviewMode || !held);
    cell.at("imgFlag1").setVisible(false);
    cell.at("imgFlag2").setVisible(product.flag_type == 1);
    cell.at("imgFlag3").setVisible(product.flag_type == 2);
    // The click stays wired while the card is held, since canRenewCard() then tells the player how
    // long to wait.
    onClick(cell, [productId] {
        if (com().canRenewCard(productId)) com().reqRcg(productId, true);
    });
}

void RechargeView::buildVipPage() {
    showVipLevel(vipPage_);
}

// Takes any number, as the arrows pass vipPage_ plus or minus 1 unchecked. With levels 0 to 10, a
// request for 11 stays on 10. The clamp guards only the two ends, so the ids between them must
// have no gaps for the row lookup to succeed.
void RechargeView::showVipLevel(int level) {
    std::vector<int> levels;
    for (const int id : VipConfig.getIds()) {
        // Left in, 1000 would become the upper bound, and stepping beyond the last ordinary level
        // would ask for rows in between.
        if (id != 1000) levels.push_back(id);
    }
    std::ranges::sort(levels);
    if (levels.empty()) return;
    vipPage_ = std::clamp(level, levels.front(), levels.back());
    const VipRow& row = VipConfig.get(vipPage_);
    at<Widget>("btnPrev").changeEnabled(vipPage_ > levels.front());
    at<Widget>("btnNext").changeEnabled(vipPage_ < levels.back());
    at<Text>("txtPageVip").setString(formatText("VIP%s特权", vipPage_));

    fillVipDesc(at("scvDesc"), at("descTpl"), row.desc, look_.colours);

    at<Text>("txtGiftVip").setString(formatText("VIP%s", vipPage_));
    at<Text>("panOriPrice/labNum").setString(row.ori_price);
    at<Text>("panNowPrice/labNum").setString(row.price);
    at("txtNeedExp").setVisible(look_.reviewMode && vipPage_ > 0);
    // A row's exp is what it takes to leave that level, so the text for VIP3 comes from row 2. The
    // lowest level has no row below and its text is left unset.
    if (const VipRow* below = VipConfig.find(vipPage_ - 1)) {
        at<Text>("txtNeedExp").setString(formatText("累计充值%s钻石可达到", below->exp));
    }
    at<Text>("txtGiftTitle").setString("专属奖励");
    auto& gifts = at("panGift");
    gifts.removeAllChildren();
    decorator::fillCells(gifts, at("giftTpl"), row.gift);
    const bool bought = com().getDB().isGiftBought(vipPage_);
    at("imgBought").setVisible(bought);
    auto& buy = at<Widget>("btnGet");
    buy.setVisible(!bought);
    // A gift above the player's level can be looked at, but its button is disabled.
    buy.changeEnabled(vipPage_ <= Game.playerDB->getVip());
}

// Buys the gift of the level on display, not of the player's own level. When the balance falls
// short, the recharge tips appear and no request is sent.
void RechargeView::buyGift() {
    const VipRow* row = VipConfig.find(vipPage_);
    if (!row) return;
    if (!Game.checkEnough(giftPriceOf(*row))) return com().showRcgTips();
    com().c2sDrawGift(vipPage_);
}
