/*
 * Decides whether goods can be bought, fills their cells, sends the shop requests and opens the
 * shop views. A tap on a cell's button looks the goods up again, passes the gates in
 * onBtnBuyClicked, then a confirmation or the batch dialog, and ends in reqToBuyShopItem. Replies
 * are stored in shopDB, the state shared with the views, which redraw from it when notified.
 * Mystery shops have requests of their own, chosen by kind and gated by the page that steryPage
 * gives for it.
 */
#include "ui/shop/ShopCom.h"

#include "Game.h"
#include "config/ShopConfig.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "data/GameCom.h"
#include "data/GameSystemCom.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "engine/widget/Widget.h"
#include "protocol/shop.h"
#include "types/GlobalEvent.h"
#include "types/RankType.h"
#include "types/SystemFuncType.h"
#include "ui/bow/BowCom.h"
#include "ui/bow/BowDB.h"
#include "ui/common/ComContentUI.h"
#include "ui/common/Spine.h"
#include "ui/common/UIManager.h"
#include "ui/common/clicks.h"
#include "ui/common/decorator.h"
#include "ui/common/text_ext.h"
#include "ui/league/LeagueCom.h"
#include "ui/league/LeagueDB.h"
#include "ui/monsterIIDup/MonsterIIDupDB.h"
#include "ui/rank/RankCom.h"
#include "ui/rank/RankDB.h"
#include "ui/recharge/RechargeCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/shop/BatchBuyUI.h"
#include "ui/shop/CCShopSelectUI.h"
#include "ui/shop/ComShopUI.h"
#include "ui/shop/ShopDB.h"
#include "ui/shop/ShopUI.h"
#include "ui/talisman/TalismanDB.h"
#include "ui/tool/GainWayUI.h"
#include "ui/tool/ToolCom.h"
#include "ui/tool/ToolDB.h"
#include "util/common_util.h"
#include "util/view_util.h"

GAME_MODULE(ShopCom)

namespace {

/// Every shop purchase shares one do-not-remind choice.
constexpr int kBuyConfirmSuffix = 1;
constexpr const char* kMonthCardEffect = "recharge1";
constexpr const char* kMonthCardSpine = "month_card_spine";
constexpr Color kSomeLeft = Color::rgb(0x699f00);
constexpr Color kNoneLeft = Color::rgb(0xff1200);
/// Items that show how many a compose needs on the talisman and debate pages.
constexpr int kComposeShownItems[] = {10280, 10281};

// A failed gate always carries the text for the cell; without a tip, a tap on the buy button stays
// silent.
ShopGate fails(std::string condition, std::optional<std::string> tip) {
    return {.ok = false, .condition = std::move(condition), .tip = std::move(tip)};
}

// Null when the config has no such goods. The gates that use the row count that as passed, while
// the buying methods stop.
const ShopRow* rowOf(const ShopItemData& goods) {
    return ShopConfig.find(goods.id);
}

std::string priceWords(const AttrTriple& price) {
    return stringCfgCom.contentfmt("shop_buy_item_tips", Game.attrCom->getName(price), price.num);
}

}  // namespace

ShopCom::ShopCom() {
    registerNetHandler(
        cmd::ShopData, [](const s2c_shop_data& data) { Game.shopDB->onProtocol(data); }, true, true);
    // A VIP level changes the goods' limits, which only new counters hold: an open shop or list of ways asks for them
    // once, however many of them are open, and each redraws when they come.
    registerEventListener(GlobalEvent::ON_ROLE_VIP_UPGRADE, [this] {
        const UIManager& views = *Game.uiManager;
        if (views.isOpen<ShopUI>() || views.isOpen<ComShopUI>() || views.isOpen<GainWayUI>()) reqShopData();
    });
}

// The reply is not read here: the handler registered in the constructor is what puts shop data
// into shopDB.
void ShopCom::reqShopData(Task done) {
    request(cmd::ShopData, {0}, [done](const s2c_shop_data&) { done(); });
}

// ---- Gates

bool ShopCom::isPageOpen(int page, bool withTips) const {
    // A page without gates is open, because all_of holds for an empty range, and so is a gate
    // without a system id. The check stops at the first closed system, so with tips on, just that
    // one is asked to show its tip.
    return std::ranges::all_of(shopPageGates(page), [withTips](const SystemGate& gate) {
        const std::optional<int> system = gate.systemId();
        return !system || Game.gameSystemCom->checkSystemOpenBySysId(*system, withTips);
    });
}

// Runs the gates in a fixed order and returns the first failure, so the order decides which reason
// the player reads. The shop system comes first, then the page's systems, then the goods' own
// conditions.
ShopGate ShopCom::checkShopCanBuy(const ShopItemData& goods) const {
    // Gives a condition for the cell but no tip, so onBtnBuyClicked returns without a message in
    // this case.
    if (!Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::SHOP))
        return fails(Game.gameSystemCom->getSystemOpenConditionStr(toInt(E_SYSTEM_TYPE::SHOP)), {});
    for (const SystemGate& gate : shopPageGates(goods.page)) {
        const std::optional<int> system = gate.systemId();
        if (!system || Game.gameSystemCom->checkSystemOpenBySysId(*system)) continue;
        std::string condition = Game.gameSystemCom->getSystemOpenConditionStr(*system);
        return fails(condition, condition);
    }
    using Gate = ShopGate (ShopCom::*)(const ShopItemData&) const;
    // The purchase limit comes last: goods that are both sold out and above the player's VIP level
    // show the VIP condition, not the counter.
    for (const Gate gate : {&ShopCom::checkBowRank, &ShopCom::checkBowSection, &ShopCom::checkMkDup,
                            &ShopCom::checkRoleVip, &ShopCom::checkDH, &ShopCom::checkLeagueLevel,
                            &ShopCom::checkBowSsRank, &ShopCom::checkSlgCaveLevel, &ShopCom::checkLimitType}) {
        if (ShopGate result = (this->*gate)(goods); !result.ok) return result;
    }
    return {};
}

// Reads the rank from rankDB, which askArenaStanding requests. Until that reply is in, the gate
// works with whatever rank is stored.
ShopGate ShopCom::checkBowRank(const ShopItemData& goods) const {
    if (arenaRankGatePasses(goods.bow_rank, Game.rankDB->getMyRank(E_RANK_TYPE::BOW))) return {};
    return fails(stringCfgCom.contentfmt("shop_condition_rank", goods.bow_rank),
                 stringCfgCom.content("shop_tips_rank"));
}

ShopGate ShopCom::checkBowSection(const ShopItemData& goods) const {
    if (arenaSectionGatePasses(goods.bow_section, Game.bowDB->getLastRankScore())) return {};
    return fails(
        stringCfgCom.contentfmt("shop_condition_bow_rank", Game.bowDB->getSectionData(goods.bow_section).section_name),
        stringCfgCom.content("shop_tips_bow_rank"));
}

ShopGate ShopCom::checkMkDup(const ShopItemData& goods) const {
    const ShopRow* row = rowOf(goods);
    if (!row || monsterDungeonGatePasses(row->mk_dup, Game.monsterIIDupDB->getPassDupID())) return {};
    return fails(stringCfgCom.contentfmt("shop_condition_mkdup", row->mk_dup),
                 stringCfgCom.contentfmt("shop_tips_mkdup", row->mk_dup));
}

// With a vip_lv of 3, VIP 2 fails and VIP 3 passes. The cell shows this condition; a tap on buy is
// caught earlier, in onBtnBuyClicked.
ShopGate ShopCom::checkRoleVip(const ShopItemData& goods) const {
    const ShopRow* row = rowOf(goods);
    if (!row || Game.playerDB->getVip() >= row->vip_lv) return {};
    return fails(stringCfgCom.contentfmt("shop_condition_vip", row->vip_lv), stringCfgCom.content("vip_no_enough"));
}

ShopGate ShopCom::checkDH(const ShopItemData& goods) const {
    const ShopRow* row = rowOf(goods);
    if (!row || Game.playerDB->getCurDHId() >= row->dh_lv) return {};
    return fails(stringCfgCom.contentfmt("shop_condition_dh", Game.playerDB->getDHName(row->dh_lv)),
                 stringCfgCom.content("shop_tips_dh"));
}

ShopGate ShopCom::checkLeagueLevel(const ShopItemData& goods) const {
    const ShopRow* row = rowOf(goods);
    if (!row || guildLevelGatePasses(row->league_lv, Game.leagueDB->getCurLeagueLv())) return {};
    return fails(stringCfgCom.contentfmt("shop_condition_league_level", row->league_lv),
                 stringCfgCom.content("shop_tips_league_level"));
}

ShopGate ShopCom::checkBowSsRank(const ShopItemData& goods) const {
    if (arenaSeasonRankGatePasses(goods.bow_ss_rank, Game.bowDB->getBowSsMyRank())) return {};
    return fails(stringCfgCom.contentfmt("shop_condition_rank", goods.bow_ss_rank),
                 stringCfgCom.content("shop_tips_rank"));
}

// The level compared comes with the goods, as cur_cave_lv, and not from a player store, so it is
// as recent as the last shop data.
ShopGate ShopCom::checkSlgCaveLevel(const ShopItemData& goods) const {
    const ShopRow* row = rowOf(goods);
    if (!row || caveLevelGatePasses(row->fairyLand_lv, goods.cur_cave_lv)) return {};
    return fails(stringCfgCom.contentfmt("shop_condition_cave", row->fairyLand_lv),
                 stringCfgCom.content("shop_tips_cave_lv"));
}

// A limit_type of 0 means no limit, and left() is then not looked at. Limited goods with a
// max_value of 5 and nothing left fail with 0 and 5 in the text.
ShopGate ShopCom::checkLimitType(const ShopItemData& goods) const {
    if (goods.limit_type == 0 || goods.left() > 0) return {};
    return fails(stringCfgCom.contentfmt("shop_buy_limit_count_cdn", Game.shopDB->getPurchaseLimitationStr(goods.id),
                                         goods.left(), goods.max_value),
                 stringCfgCom.content("shop_buy_limit_count"));
}

// ---- Buying

void ShopCom::onBtnBuyClicked(const ShopItemData& goods, ShopBought bought) {
    const ShopRow* row = rowOf(goods);
    if (!row) return;
    // Handled before checkShopCanBuy, whose VIP gate would give a plain tip; here the player gets
    // the recharge dialog instead.
    if (Game.playerDB->getVip() < row->vip_lv) {
        return Game.rcgCom->showRcgTips(stringCfgCom.contentfmt("vip_prvge_buy1", row->vip_lv),
                                        stringCfgCom.content("vip_prvge_buy2"));
    }
    if (const ShopGate gate = checkShopCanBuy(goods); !gate.ok) {
        if (gate.tip) Game.tipMsg(*gate.tip);
        return;
    }
    // The batch dialog needs a real choice of count: limited goods with 1 left go on to the single
    // purchase, with 2 left they open the dialog.
    if (goods.batch_buy == 1 && (goods.limit_type == 0 || goods.left() > 1)) return openBatchBuyUI(goods);
    if (goods.discount_price.empty()) return;
    const AttrTriple price = goods.discount_price.front();
    // The callbacks run later, so they keep the id and the price by value and not the goods
    // reference. The money is checked before the question is shown, and confirm and direct path
    // send the same request.
    Game.checkEnoughAndTips(
        {price}, {this, [this, price, id = goods.id, bought] {
                      tryShowModalDialog(
                          {.content = priceWords(price),
                           .callback1 = {this, [](bool) {}},
                           .callback2 = {this, [this, id, bought](bool) { reqToBuyShopItem(id, 1, bought); }},
                           .directCallback = {this, [this, id, bought] { reqToBuyShopItem(id, 1, bought); }}},
                          Value(kBuyConfirmSuffix));
                  }});
}

// The common end of the fixed-shop purchases. It looks everything up again by id, since the data
// may have changed while a dialog was open, and it tells the player why if the goods can no longer
// be bought.
void ShopCom::reqToBuyShopItem(int id, int64_t count, ShopBought bought) {
    const ShopItemData* goods = Game.shopDB->getShopItemDataById(id);
    const ShopRow* row = ShopConfig.find(id);
    if (!goods || !row || !isPageOpen(goods->page, true)) return;
    if (!goods->isCanBuy) {
        // Goods whose limit grows with VIP show the whole table of allowances instead of a
        // sold-out message.
        if (!row->vip_add_times.empty()) {
            std::vector<VipTimes> allowances;
            for (const ShopVipTimes& pair : row->vip_add_times) allowances.push_back({pair.vip, pair.times});
            return Game.tinyCom->showVipBuyTimesTips(allowances);
        }
        // Daily limits, personal or server-wide, get a different message from the other reset
        // types, which are reported with the permanent-limit text.
        const bool daily = row->reset_type == toInt(E_SHOP_LIMIT_TYPE::PERSONAL_DAILY) ||
                           row->reset_type == toInt(E_SHOP_LIMIT_TYPE::SERVER_DAILY);
        return Game.tipMsg(stringCfgCom.content(daily ? "shop_can_not_buy" : "shop_forever_buy_limit_tips"));
    }
    printInfo("___14000 type:%s id:%s buy_num:%s ", goods->page, id, count);
    // The callback receives the reply code whatever it is, so the caller has to check it. The item
    // id is copied before sending, because the goods pointer may not outlive the wait.
    request(cmd::ShopBuy, {goods->page, id, count},
            [bought, tid = goods->tool_tid](const CodeReply& reply) { bought({.code = reply.code, .tool_tid = tid}); });
}

// A purchase whose question the caller words through the formatter. With purchases left it asks
// and buys; with none left it looks for a higher VIP level that would allow more.
void ShopCom::openBuyModelView(int id, int64_t count, const BuyTimesFormatter& formatter, ShopBought bought) {
    const ShopItemData* goods = Game.shopDB->getShopItemDataById(id);
    const ShopRow* row = ShopConfig.find(id);
    if (!goods || !row) return;
    if (goods->left() > 0) {
        if (goods->discount_price.empty()) return;
        const AttrTriple price = goods->discount_price.front();
        const std::string priceText = formatText("%d%s", price.num, Game.attrCom->getName(price));
        const std::string question =
            formatter(priceText, count, Game.playerDB->getVip(), goods->left(), goods->max_value);
        return Game.tinyCom->showModalDialog(
            {.content = question,
             .callback1 = {this, [](bool) {}},
             .callback2 = {this, [this, price, id, count, bought](bool) {
                               // The money is checked after the player agrees, unlike in
                               // onBtnBuyClicked, where it comes before the question.
                               Game.checkEnoughAndTips(
                                   {price}, {this, [this, id, count, bought] { reqToBuyShopItem(id, count, bought); }});
                           }}});
    }
    const int vip = Game.playerDB->getVip();
    // Starts at index vip + 1, which relies on the table holding one entry per VIP level, in order
    // from 0. At VIP 2 with a cur_value of 3, a limit of 3 at VIP 3 is passed over and a limit of
    // 5 at VIP 4 is offered.
    for (size_t k = size_t(vip) + 1; k < row->vip_add_times.size(); ++k) {
        const int level = row->vip_add_times[k].vip;
        if (Game.shopDB->getLimitMaxValueByVip(id, level) > goods->cur_value) {
            return Game.rcgCom->showRcgTips(stringCfgCom.contentfmt("buy_tips1", level),
                                            stringCfgCom.content("buy_tips1_desc"));
        }
    }
    Game.tipMsg(stringCfgCom.content("buy_tips2"));
}

// ---- Cells

void ShopCom::decorateShopItem(Node& cell, const ShopItemData& goods, ShopBought bought) {
    // Works on cells that may have shown other goods, so optional parts are hidden or reset before
    // they are filled. Nodes fetched with find() may be missing from a layout; those fetched with
    // at() are expected in every cell.
    const ToolData tool = Game.toolDB->getToolDataByTid(goods.tool_tid);
    AttrTriple shown = AttrTriple::item(goods.tool_tid, goods.count);
    std::string name = tool.tool_name, description = tool.tool_desc;
    // Such goods give an attribute instead of the item: the three arguments are its type, its id
    // and its amount. The name shortens the amount, the description gives it in full.
    if (goods.shop_type == 2 && goods.shop_args.size() >= 3) {
        shown = {E_ROLE_ATTR_TYPE(goods.shop_args[0]), int(goods.shop_args[1]), goods.shop_args[2]};
        const std::string rewardName = Game.attrCom->getName(shown);
        name = formatText("%s * %s", rewardName, common_util::getShortString(double(shown.num), "", 0));
        description = formatText("%s * %s", rewardName, shown.num);
    }

    if (Node* have = cell.find("pan_have")) {
        have->setVisible(false);
        const bool composePage = goods.page == toInt(E_SHOP_TYPE::TALISMAN) || goods.page == toInt(E_SHOP_TYPE::LUNDAO);
        const bool composable = ToolDB::checkIsTalismanChip(goods.tool_tid) ||
                                std::ranges::find(kComposeShownItems, goods.tool_tid) != std::end(kComposeShownItems);
        if (composePage && composable) {
            have->at<Text>("labHave").setString(stringCfgCom.contentfmt(
                "shop_have_show", Game.toolDB->getToolNum(goods.tool_tid), tool.chip_compose.need));
            have->setVisible(true);
        }
    }

    if (Node* vip = cell.find("panVip")) {
        vip->setVisible(goods.mark == 1);
        if (goods.mark == 1) {
            const char* clip = Game.rcgCom->isBoughtMonthCard() ? "bright" : "dark";
            // Found by name, so a cell that is filled again keeps one spine instead of stacking a
            // new one each time.
            auto* spine = dynamic_cast<Spine*>(vip->find(kMonthCardSpine));
            if (!spine) {
                const Ref<Spine> made = Spine::create(kMonthCardEffect, {.ani = std::string(clip)});
                made->setName(kMonthCardSpine);
                vip->addChild(made);
                made->fixParentCenterPos();
                spine = made.get();
            }
            // Needed for a reused spine, which may still play the clip from before the month card
            // was bought.
            spine->changeAnimation(clip, true);
            bindClickFunc(*vip, {vip, [] { onBtnTipsClicked(); }});
        }
    }

    Node& tile = cell.at("panTool");
    decorator::addToolAttr(tile, shown);
    // A count of 1 clears the number, which also removes what an earlier goods left there.
    if (auto* number = tile.find<Text>("txtNum"))
        number->setString(goods.count == 1 ? "" : common_util::unitConvert(Value(goods.count)));
    cell.at<Text>("labName").setString(name);
    if (auto* label = cell.find<Text>("labDes")) label->setString(description);

    Node& priceIcon = cell.at("imgRes");
    if (!goods.discount_price.empty()) {
        const AttrTriple price = goods.discount_price.front();
        decorator::initTinyIcon(priceIcon, price);
        priceIcon.at<Text>("labNum").setString(common_util::unitConvert(Value(price.num)));
        bindClickFunc(priceIcon, {&priceIcon, [price] { Game.toolCom->openToolDescUI(price); }});
    }
    cell.setTag(goods.id);
    bindClickFunc(tile, {&tile, [shown] { Game.toolCom->openToolDescUI(shown); }});
    auto& buy = cell.at<Widget>("btnBuy");
    // Captures the id and looks the goods up at the tap, so the gates see current counters and not
    // those from when the cell was drawn. Goods that have gone make the tap do nothing.
    bindClickFunc(buy, {this, [this, id = goods.id, bought] {
                            if (const ShopItemData* now = Game.shopDB->getShopItemDataById(id))
                                onBtnBuyClicked(*now, bought);
                        }});
    // Only a closed system or page disables the button. Goods held back by rank, VIP or limit keep
    // it enabled, so that a tap can explain why.
    buy.changeEnabled(Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::SHOP) && isPageOpen(goods.page));

    dealWithFlag(cell.find("imgFlagDisCount"), cell.find("imgFlag"), goods.recommend_type, goods.discount);
    // Cells without txtTips skip the limit texts; a cell that has it must also have labTips and
    // labCondition.
    if (auto* limit = cell.find<Text>("txtTips"))
        dealWithCondition(*limit, cell.at<Text>("labTips"), cell.at<Text>("labCondition"), goods);
}

// Type 0 shows no flag, type 1 the discount flag, and any other type the image for that type. Each
// branch sets both nodes, because a reused cell may still show the other one. Either node may be
// null.
void ShopCom::dealWithFlag(Node* discountFlag, Node* flagImage, int recommendType, std::optional<double> discount) {
    auto show = [](Node* node, bool shown) {
        if (node) node->setVisible(shown);
    };
    if (recommendType == 0) {
        show(discountFlag, false);
        show(flagImage, false);
    } else if (recommendType == 1) {
        show(flagImage, false);
        // A discount of 0.8 shows the flag and passes 8 to the text; 0.95 hides it. Without a
        // discount value the flag shows with the text it already has.
        show(discountFlag, !discount || *discount < 0.9);
        if (discount && discountFlag) {
            if (auto* label = discountFlag->find<Text>("labFlagDisCount"))
                label->setString(stringCfgCom.contentfmt("shop_discount_str", *discount * 10));
        }
    } else {
        show(discountFlag, false);
        show(flagImage, true);
        if (auto* image = flagImage ? flagImage->find<ImageView>("Img") : nullptr)
            image->loadTexture(ShopDB::getImgFlagPath(recommendType));
    }
}

// Shows either the limit with its counter or the failed condition, never both. Unlimited goods
// that pass every gate show neither. Limited goods with 2 of 5 left read 2/5 in the colour for
// some left, and callers may replace both colours.
void ShopCom::dealWithCondition(Text& limitLabel, Text& counter, Text& condition, const ShopItemData& goods,
                                std::optional<Color> someLeft, std::optional<Color> noneLeft) const {
    const int64_t left = goods.left();
    limitLabel.setString(Game.shopDB->getPurchaseLimitationStr(goods.id));
    counter.setString(formatText("%s/%s", left, goods.max_value));
    counter.setColor(left <= 0 ? noneLeft.value_or(kNoneLeft) : someLeft.value_or(kSomeLeft));
    const ShopGate gate = checkShopCanBuy(goods);
    limitLabel.setVisible(gate.ok && goods.limit_type != 0);
    counter.setVisible(gate.ok && goods.limit_type != 0);
    condition.setVisible(!gate.ok);
    condition.setString(gate.condition);
}

void ShopCom::onBtnTipsClicked() {
    common_util::openComContentUI({.desc = stringCfgCom.content("month_card_desc3")});
}

// ---- Views

void ShopCom::openShopUI(E_SHOP_TYPE page) {
    // Sent first but not waited for, so the view can open before the arena standing is in.
    askArenaStanding();
    // The view opens on the first deal that arrives; the other reaches it as a notification.
    auto opened = std::make_shared<bool>(false);
    // The flag is shared because both callbacks run after this method has returned. exchange hands
    // back the old value, so the first reply sees false and opens the view, and the second sees
    // true and stops.
    for (const int kind : {0, 1}) {
        reqToGetRandomShopData(kind, {this, [this, page, opened] {
                                          if (std::exchange(*opened, true)) return;
                                          openView<ShopUI>(this, page);
                                      }});
    }
}

void ShopCom::openComShopUI(E_SHOP_TYPE page) {
    if (page == E_SHOP_TYPE{}) page = E_SHOP_TYPE::LEAGUE;
    if (page == E_SHOP_TYPE::BOW) askArenaStanding();
    // Players outside a guild get a tip and no view. For members the guild data is requested too,
    // as checkLeagueLevel reads the guild's level.
    if (page == E_SHOP_TYPE::LEAGUE) {
        if (!Game.playerDB->isInLeague()) return Game.tipMsg(stringCfgCom.content("league_shop_tips"));
        Game.leagueCom->reqLeagueData();
    }
    // The view opens in the callback, so a request that is never answered opens nothing.
    reqShopData({this, [this, page] { openView<ComShopUI>(this, page); }});
}

void ShopCom::askArenaStanding() {
    Game.bowCom->reqToGetBowRank();
    Game.bowCom->reqToGetBowData();
    Game.bowCom->reqToBowSsList();
    // The arena-rank gate reads the own place on the arena board, which nothing else keeps current.
    Game.rankCom->reqRank(E_RANK_TYPE::BOW);
}

// Opens the same view as openComShopUI, but without the default page, the guild check or the arena
// and guild requests.
void ShopCom::openTourShopUI(E_SHOP_TYPE page) {
    reqShopData({this, [this, page] { openView<ComShopUI>(this, page); }});
}

void ShopCom::openBatchBuyUI(const ShopItemData& goods) {
    openView<BatchBuyUI>(this, goods.id);
}

void ShopCom::reqToRefreshShop(E_SHOP_TYPE page) {
    // The gates are checked again with tips, since the confirmation dialog may have stayed open
    // for a while.
    if (!isPageOpen(toInt(page), true)) return;
    request(cmd::ShopRefresh, {page});
}

// ---- Mystery shops

void ShopCom::reqToGetRandomShopData(int kind, Task done) {
    // The order matters: the data is stored first, then done runs, which may open a view that
    // reads it, and the open views are notified last.
    request(cmd::SteryShop, {E_STERY_OPER::FETCH, kind}, [done](const s2c_stery_shop& reply) {
        Game.shopDB->onProtocol(reply);
        done();
        Game.notify(cmd::SteryShop, reply);
    });
}

// Differs from the fetch in its operation and in being gated by the page; a fetch is sent without
// any check.
void ShopCom::reqToRefreshRandomTime(int kind) {
    if (!isPageOpen(toInt(steryPage(kind)), true)) return;
    request(cmd::SteryShop, {E_STERY_OPER::REFRESH, kind}, [](const s2c_stery_shop& reply) {
        Game.shopDB->onProtocol(reply);
        Game.notify(cmd::SteryShop, reply);
    });
}

// True when the goods have no config row or need no talisman; otherwise the player must own the
// talisman that the row names.
bool ShopCom::maySellMysteryGoods(int kind, int goodsId) {
    const SteryShopRow* row = steryShopTable(kind).find(goodsId);
    const std::optional<int> needed = row ? steryTalismanNeeded(*row) : std::nullopt;
    return !needed || Game.talismanDB->existTidTalisman(*needed);
}

void ShopCom::reqToBuyRandomShopItem(int pos, int /*itemTid*/, int goodsId, int kind, Done done) {
    const E_SHOP_TYPE page = steryPage(kind);
    if (!isPageOpen(toInt(page), true)) return;
    if (!maySellMysteryGoods(kind, goodsId)) return Game.tipMsg("获得法宝后才能购买对应的碎片");
    // The request names the goods by their position in the current deal. goodsId serves the
    // talisman check alone and is not sent.
    request(cmd::ShopBuy, {page, pos}, [this, kind, done](const CodeReply& reply) {
        // A successful purchase fetches the deal again, but done doesn't wait for it and gets the
        // code either way, so shopDB may still hold the old deal at that point.
        if (reply.code == 0) reqToGetRandomShopData(kind);
        done(reply.code);
    });
}

void ShopCom::reqRandomShopSelect(const std::vector<int>& options, int kind, Done done) {
    if (!isPageOpen(toInt(steryPage(kind)), true)) return;
    request(cmd::SterySelect, {kind, counted(options)}, [options, kind, done](const CodeReply& reply) {
        // A refused choice ends here: nothing is stored and done is not called, so callers can
        // treat the callback as success. On success the choice is stored first, so a view
        // refreshed from done shows it.
        if (reply.code != 0) return;
        Game.shopDB->setRandomShopSelectList(kind, options);
        done(reply.code);
    });
}

// Uses the same page gate as reqRandomShopSelect, so the choice can't be opened for a shop that
// would refuse to send it.
void ShopCom::openShopSelectUI(int kind) {
    if (!isPageOpen(toInt(steryPage(kind)), true)) return;
    openView<CCShopSelectUI>(this, kind);
}
