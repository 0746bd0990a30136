/*
 * Shows the goods of one shop page in a list, with currencies on top and, on the arena page, a
 * paid refresh. Shop data, rank and VIP events lead to refresh(), which reuses the rows, has
 * ShopCom fill them and collects the labels that count down. onSecondEvent then updates just those
 * labels. Attribute changes redraw the currencies alone.
 */
#include "ui/shop/ComShopUI.h"

#include "Game.h"
#include "config/ShopConfig.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "data/GameCom.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "protocol/player.h"
#include "protocol/shop.h"
#include "types/GlobalEvent.h"
#include "ui/common/ComponentRender.h"
#include "ui/common/decorator.h"
#include "ui/shop/ShopCom.h"
#include "ui/shop/ShopDB.h"
#include "ui/shop/shop_views.h"
#include "util/common_util.h"

namespace {

/// The hidden row after the goods, that lets the last of them scroll clear of the refresh panel.
constexpr const char* kSpacerName = "rowSpacer";

std::string pageTitle(E_SHOP_TYPE page) {
    switch (page) {
        case E_SHOP_TYPE::LEAGUE: return "宗门商店";
        case E_SHOP_TYPE::BOW: return "竞技商店";
        case E_SHOP_TYPE::LUNDAO: return "论道商店";
        case E_SHOP_TYPE::TALISMAN: return "藏宝商店";
        case E_SHOP_TYPE::MKTEAM: return "组队商店";
        default: return "商店";
    }
}

}  // namespace

ComShopUI::ComShopUI(BaseCom* ctrler, E_SHOP_TYPE page) : UIer(ctrler), page_(page) {
    loadLayout("ui/shop/comShopUI");
    ComponentRender::renderPanHead(at("panMain"), pageTitle(page_), {this, [this] { destroy(); }});
    list_ = &at<ListView>("lvShop");
    // Must come before the first refresh(), which reads this panel's visibility to decide whether
    // the list needs a spacer.
    at("panRefresh").setVisible(page_ == E_SHOP_TYPE::BOW);
    onClick("btnRefresh", &ComShopUI::onBtnRefreshClicked);
    refreshOn({cmd::ShopData});
    onNotify({cmd::UpdatePlayerAttr, 27017, 27018}, [this] { initPanRes(); });
    // The arena board's own place gates goods.
    listenCustomEvent(GlobalEvent::ON_RANK_UPDATE, [this] { refresh(); });
    // Visibility and the VIP gate follow the level at once; the limits come with the counters that the shop asks.
    listenCustomEvent(GlobalEvent::ON_ROLE_VIP_UPGRADE, [this] { refresh(); });
    scheduleUpdate(1);
    initPanRes();
    refresh();
}

// The id whose next price is shown and charged for a refresh; showing and paying both take it from
// here, so they can't differ.
int ComShopUI::refreshGoods() const {
    return page_ == E_SHOP_TYPE::BOW ? ShopGoods::kBowShopRefresh : ShopGoods::kShopRefresh;
}

// Adjusts the row count, then redraws every row in place. Going from 5 goods to 3 on the arena
// page removes the spacer, drops two rows, fills the remaining three again and adds a new spacer.
void ComShopUI::refresh() {
    const std::vector<ShopItemData> goods = Game.shopDB->getShopListByPage(toInt(page_));
    const bool spacer = at("panRefresh").isVisible();
    // Goods rows first, then the spacer, which stays last.
    Widget* last = list_->getItemCount() > 0 ? list_->getItem(list_->getItemCount() - 1) : nullptr;
    // The spacer has to go before rows are counted, or it would be taken for a goods row and
    // filled with goods.
    if (last && last->getName() == kSpacerName) list_->removeLastItem();
    while (list_->getItemCount() > int(goods.size())) list_->removeLastItem();
    while (list_->getItemCount() < int(goods.size())) list_->pushBackCustomItem(at("panShopItem").deepClone<Widget>());
    // Rows are reused, so old entries would otherwise keep writing outdated end times into labels
    // that now show other goods.
    countdowns_.clear();
    for (size_t i = 0; i < goods.size(); ++i) {
        Widget& row = *list_->getItem(int(i));
        Game.shopCom->decorateShopItem(row, goods[i]);
        auto& label = row.at<Text>("labTime");
        // Called for an end_time of 0 as well, since a reused label may still show the countdown
        // of earlier goods.
        shop_views::showCountdown(label, goods[i].end_time);
        if (goods[i].end_time != 0) countdowns_.push_back({label, goods[i].end_time});
    }
    if (spacer) {
        // Cloned from the goods row, so it takes the same space, but made transparent and deaf to
        // touches.
        const Ref<Widget> hidden = at("panShopItem").deepClone<Widget>();
        hidden->setName(kSpacerName);
        hidden->setOpacity(0);
        hidden->setTouchEnabled(false);
        hidden->setChildrenVisible(false);
        list_->pushBackCustomItem(hidden);
    }
    showRefreshCost();
}

// No next price hides the whole panel, and onBtnRefreshClicked then does nothing either.
void ComShopUI::showRefreshCost() {
    const std::optional<AttrTriple> price = Game.shopDB->getNextPrice(refreshGoods());
    Node& cost = at("panConfirm");
    cost.setVisible(price.has_value());
    if (!price) return;
    decorator::initTinyIcon(cost, *price);
    cost.at<Text>("labNum").setString(common_util::unitConvert(Value(price->num)));
}

// Asks for confirmation first and checks the money only after it. The callback holds copies of the
// price and page and is bound to Game, so it doesn't depend on this view. The price checked is the
// one the dialog named.
void ComShopUI::onBtnRefreshClicked() {
    if (!Game.shopCom->isPageOpen(toInt(page_), true)) return;
    const std::optional<AttrTriple> price = Game.shopDB->getNextPrice(refreshGoods());
    if (!price) return;
    Game.tinyCom->showModalDialog(
        {.content = stringCfgCom.contentfmt("shop_buy_tips_1", Game.attrCom->getName(*price), price->num),
         .callback1 = {this, [](bool) {}},
         .callback2 = {&Game, [price = *price, page = page_](bool) {
                           Game.checkEnoughAndTips({price}, {&Game, [page] { Game.shopCom->reqToRefreshShop(page); }});
                       }}});
}

// Runs again on each attribute notification, so it must be repeatable: it only refills the two
// fixed slots.
void ComShopUI::initPanRes() {
    shop_views::fillResource(at("itemRes1"), {E_CURRENCY_ATTR::GOLD});
    // The second is the page's own currency; pages without one keep it hidden, as the layout has it.
    std::optional<AttrTriple> own;
    if (page_ == E_SHOP_TYPE::LEAGUE) own = AttrTriple{E_ROLE_ATTR_TYPE::OTHER, toInt(E_OTHER_ATTR::LEAGUE_DONATE)};
    if (page_ == E_SHOP_TYPE::BOW) own = AttrTriple{E_CURRENCY_ATTR::SPIRIT_STONE};
    if (!own) return;
    shop_views::fillResource(at("itemRes2"), *own);
    at("itemRes2").setVisible(true);
}

void ComShopUI::onSecondEvent(double /*dt*/) {
    for (const Countdown& countdown : countdowns_) {
        // The references are weak because a list row, and its label with it, can be removed; such
        // an entry is skipped.
        if (Text* label = countdown.label.get()) shop_views::showCountdown(*label, countdown.endTime);
    }
}
