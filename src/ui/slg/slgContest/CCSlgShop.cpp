/*
 * Shows and sells the goods of one land's shop page. drawList fetches and sorts the goods and
 * hands them to rows_, whose rows are filled by fillRow; a row's button leads to buy, which passes
 * the purchase on to Game.shopCom. A purchase reply and the ShopData notification redraw list and
 * bar, while the player and guild updates redraw the bar alone. land_ is a copy taken at opening,
 * so the level and the holding guild used here stay as they were then.
 */
#include "ui/slg/slgContest/CCSlgShop.h"

#include "Game.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "engine/widget/Button.h"
#include "engine/widget/Text.h"
#include "protocol/league.h"
#include "protocol/player.h"
#include "protocol/shop.h"
#include "types/ShopType.h"
#include "ui/common/decorator.h"
#include "ui/common/text_ext.h"
#include "ui/role/PlayerDB.h"
#include "ui/shop/ShopCom.h"
#include "ui/shop/ShopDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/slgContest/ContestBar.h"
#include "ui/tool/ToolDB.h"

namespace {

constexpr Color kRed = Color::rgb(0xb23a2c);
constexpr int kAttrGoods = 2;

}  // namespace

CCSlgShop::CCSlgShop(const SlgCaveInfo& land) : land_(land) {
    loadLayout("ui/slg/slgContest/CCSlgShop", ViewType::partScr);
    // rows_ needs its item model and filler before drawList gives it data.
    rows_.attach(at("scv"), {at("panItem"), 0}, {this, &CCSlgShop::fillRow});
    drawList();
    drawBar();
    onClick("btnClose", [this] { destroy(); });
    onNotify({cmd::ShopData}, [this] {
        drawList();
        drawBar();
    });
    onNotify({cmd::LeaguePlayerUpdate, cmd::UpdatePlayerAttr}, [this] { drawBar(); });
}

bool CCSlgShop::maySellTo() const {
    const SlgCavePlayer* mine = Game.slgCom->getCaveMyCaveInfo(land_.id);
    if (!mine || mine->last_conqueror_id == -1 || land_.league_id == 0) return false;
    return mine->last_conqueror_id != 0 || land_.league_id == Game.playerDB->getLeagueID();
}

void CCSlgShop::drawList() {
    // Each land has its own page: the shop type's number plus the land id.
    std::vector<ShopItemData> goods = Game.shopDB->getShopListByPage(int(E_SHOP_TYPE::SLG_CAVE_SHOP) + land_.id);
    // order decides and id settles ties: (2, 7), (1, 9), (2, 3) become (1, 9), (2, 3), (2, 7).
    std::ranges::sort(goods, [](const ShopItemData& a, const ShopItemData& b) {
        return std::tie(a.order, a.id) < std::tie(b.order, b.id);
    });
    // The land's level goes into the goods before the rows are filled, because fillRow hands them
    // on to dealWithCondition and, through the button, to buy.
    for (ShopItemData& each : goods) each.cur_cave_lv = land_.fl_level;
    rows_.setDataList(goods);
    at("panEmpty").setVisible(goods.empty());
}

void CCSlgShop::drawBar() {
    Node& bar = at("panTop");
    contest_bar::drawCurrencies(bar);
    contest_bar::drawContribution(bar.at("panDonate"));
}

void CCSlgShop::fillRow(Node& row, const ShopItemData& goods) {
    AttrTriple thing{E_ROLE_ATTR_TYPE::TOOL, goods.tool_tid, goods.count};
    // An attribute good carries type, subtype and amount in its first three shop_args; with fewer,
    // or for another shop_type, the good is the tool tool_tid. An amount of 500 reads "name * 500"
    // in the description, while the cell is given goods.count.
    if (goods.shop_type == kAttrGoods && goods.shop_args.size() >= 3) {
        thing = {E_ROLE_ATTR_TYPE(goods.shop_args[0]), Code(goods.shop_args[1]), goods.shop_args[2]};
        const AttrData data = Game.attrCom->getAttrData(thing);
        row.at<Text>("labName").setString(data.name);
        row.at<Text>("labDesc").setString(formatText("%s * %s", data.name, thing.num));
    } else {
        const ToolData tool = Game.toolDB->getToolDataByTid(goods.tool_tid);
        row.at<Text>("labName").setString(tool.tool_name);
        row.at<Text>("labDesc").setString(tool.tool_desc);
    }
    decorator::addToolAttr(row.at("panCell"), {thing.type, thing.subtype, goods.count});
    // Only the first price is drawn; without one the price cell is left as it was.
    if (!goods.price.empty()) decorator::addToolAttr(row.at("panPrice"), goods.price.front());

    Button& button = row.at<Button>("btnBuy");
    Text& kind = row.at<Text>("txtTips");
    Text& counter = row.at<Text>("labTips");
    Text& condition = row.at<Text>("labCondition");
    condition.setTextColor(kRed);
    if (!maySellTo()) {
        button.setEnabled(false);
        kind.setVisible(false);
        counter.setVisible(false);
        condition.setVisible(true);
        condition.setString(stringCfgCom.content("slg_open_shop3"));
    } else {
        button.setEnabled(true);
        kind.setVisible(true);
        counter.setVisible(true);
        Game.shopCom->dealWithCondition(kind, counter, condition, goods);
    }
    // goods is captured by value, as the reference need not outlive this call and the click comes
    // later.
    onClick(button, [this, goods] { buy(goods); });
}

void CCSlgShop::buy(const ShopItemData& goods) {
    const SlgCavePlayer* mine = Game.slgCom->getCaveMyCaveInfo(land_.id);
    if (!mine || mine->last_conqueror_id == 0) return Game.tipMsg(stringCfgCom.content("slg_open_shop2"));
    if (mine->last_conqueror_id == -1) return Game.tipMsg(stringCfgCom.content("slg_open_shop1"));
    Game.shopCom->onBtnBuyClicked(goods, {this, [this](const ShopBuyReply&) {
                                              drawList();
                                              drawBar();
                                          }});
}
