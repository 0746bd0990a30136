/*
 * Shows the shop window: four tabs, the sub-pages of the score and mystery tabs, the resource bar
 * and the two refresh actions. `state_` holds the tab and `sub_` the page within it; the click
 * handlers set them first and then call the update methods, which read them to choose the panel,
 * the list and the currency. `getData` fetches the goods or the deal from `ShopDB`, and
 * `updateView` turns them into cells, both on a tab change and when a server message arrives.
 * Purchases and refreshes go out through `ShopCom`, so the window changes its lists only when the
 * reply comes back. A one-second tick keeps the time labels moving.
 */
#include "ui/shop/ShopUI.h"

#include "Game.h"
#include "config/AttendantConfig.h"
#include "config/RecoverConfig.h"
#include "config/ShopConfig.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "data/AttrCom.h"
#include "data/GameCom.h"
#include "data/GameSystemCom.h"
#include "data/LocalDB.h"
#include "engine/core/Saturating.h"
#include "engine/layout/Placement.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "protocol/limits.h"
#include "protocol/player.h"
#include "types/GlobalEvent.h"
#include "types/SystemFuncType.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/decorator.h"
#include "ui/role/PlayerDB.h"
#include "ui/shop/ShopCom.h"
#include "ui/shop/ShopDB.h"
#include "ui/shop/shop_views.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/tool/ToolCom.h"
#include "ui/tool/ToolDB.h"
#include "util/common_util.h"

namespace {

using enum E_SHOP_TYPE;

// This table drives both the click wiring and the focus marks, so a new tab needs a row here and a
// button node of that name with `panFocus` and `panUnFocus` in it.
constexpr std::pair<const char*, E_SHOP_TYPE> kTabs[] = {
    {"panBtn_1", COMMON_SHOP}, {"panBtn_2", TOOL_SHOP}, {"panBtn_3", SCORE}, {"panBtn_4", STERY_ALL}};
constexpr std::pair<const char*, E_SHOP_TYPE> kScorePages[] = {
    {"btnShop1", LEAGUE}, {"btnShop2", BOW}, {"btnShop3", LUNDAO}, {"btnShop4", TALISMAN}, {"btnShop5", MKTEAM}};
// The button names repeat those of the score pages, so they must be looked up inside their own
// panel and not from the root.
constexpr std::pair<const char*, E_SHOP_TYPE> kSteryPages[] = {{"btnShop1", RANDOM_TAL}, {"btnShop2", RANDOM}};
constexpr const char* kSelectRedKey = "radshop_sel_red";
constexpr int kPaidRefreshSuffix = 2;
constexpr int kChipsNeededByDefault = 10;
constexpr int kFallbackAttendant = 2101;
constexpr double kStripGap = 10;

/// Whether a tab may show the page: its own shop's function has opened, else its condition is toasted.
bool ownShopOpens(E_SHOP_TYPE page) {
    const std::optional<SystemGate> system = shopPageSystem(toInt(page));
    const std::optional<int> id = system ? system->systemId() : std::nullopt;
    // A page without a system, or whose system has no id, has nothing to wait for and counts as
    // open.
    return !id || Game.gameSystemCom->checkSystemOpenBySysId(*id, true);
}

/// Options of the common mystery shop's grades: {grade, rank needed}.
std::vector<std::vector<int>> gradeOptions() {
    return systemParam<std::vector<std::vector<int>>>(kSteryGradeOptionsParam);
}

// Picks the currency in the first slot of the resource bar. The score pages are matched only while
// the score tab is open, and whatever matches nothing falls back to silver.
AttrTriple resourceOf(const ShopUI& view) {
    const std::optional<E_SHOP_TYPE> sub = view.getSubState();
    const bool score = view.getShopState() == SCORE;
    if (sub == RANDOM_TAL) return {E_CURRENCY_ATTR::TALISMAN_XINCHEN};
    if (sub == RANDOM) return {E_CURRENCY_ATTR::FIRE_SPIRIT};
    if (score && sub == BOW) return {E_CURRENCY_ATTR::SPIRIT_STONE};
    if (score && sub == LEAGUE) return {E_ROLE_ATTR_TYPE::OTHER, toInt(E_OTHER_ATTR::LEAGUE_DONATE)};
    if (score && sub == LUNDAO) return {E_CURRENCY_ATTR::SPIRIT_CRYSTAL};
    if (score && sub == TALISMAN) return {E_CURRENCY_ATTR::TALISMAN_XINCHEN};
    if (score && sub == MKTEAM) return {E_CURRENCY_ATTR::HELP_SCORE};
    return {E_CURRENCY_ATTR::SILVER};
}

/// What a mystery goods tells of the player's need for it; empty for an item of no attendant.
std::optional<std::string> neededText(int tid) {
    const ItemRow* item = ItemConfig.find(tid);
    if (!item || item->type != E_TOOL_TYPE::ATTENDANT) return {};
    const int64_t held = Game.toolDB->getToolNum(tid);
    const ToolData tool = Game.toolDB->getToolDataByTid(tid);
    // A card names its attendant in the subtype of its first effect parameter; a card without
    // parameters falls back to a fixed id.
    auto attendantOfCard = [](int card) {
        const ToolData cardData = Game.toolDB->getToolDataByTid(card);
        return cardData.effect_param.empty() ? kFallbackAttendant : cardData.effect_param.front().subtype;
    };
    switch (item->subtype) {
        case toInt(E_TOOL_ATTENDANT_SUBTYPE::CHIP): {
            // A chip leads to its attendant in two steps: the chip's compose target is a card, and
            // the card names the attendant.
            const int attendant = attendantOfCard(tool.chip_compose.target.subtype);
            if (!Game.attendantDB->isHaveAttendant(attendant)) return stringCfgCom.content("random_shop_have_no_att");
            const int64_t need = tool.chip_compose.need > 0 ? tool.chip_compose.need : kChipsNeededByDefault;
            return stringCfgCom.contentfmt("random_shop_needs", held, need);
        }
        case toInt(E_TOOL_ATTENDANT_SUBTYPE::CARD): {
            const int attendant = attendantOfCard(tid);
            if (!Game.attendantDB->isHaveAttendant(attendant)) return stringCfgCom.content("random_shop_have_no_att");
            const int breach = Game.attendantDB->getAttendantDataByTid(attendant).breach;
            // A breach row's key is the attendant id times 100 plus the breach level: attendant
            // 2101 at breach 3 looks for 210104. The product is formed in 64 bits and clamped, so
            // a large id cannot overflow an int.
            const BreachRow* next = BreachConfig.find(clampedTo<int>(int64_t(attendant) * 100 + breach + 1));
            if (!next || next->consume.empty()) return stringCfgCom.content("random_shop_full_breach");
            int64_t need = 0;
            if (const BreachRow* now = BreachConfig.find(clampedTo<int>(int64_t(attendant) * 100 + breach))) {
                for (const AttrTriple& cost : now->consume) {
                    // Only costs paid in this very card are added; other things that the same row
                    // asks for are passed over.
                    if (cost.type == E_ROLE_ATTR_TYPE::TOOL && cost.subtype == tid) need += cost.num;
                }
            }
            return need > 0 ? stringCfgCom.contentfmt("random_shop_needs", held, need) : std::string();
        }
        case toInt(E_TOOL_ATTENDANT_SUBTYPE::TALISMAN_CHIP):
            return stringCfgCom.contentfmt("random_shop_needs", held, tool.chip_compose.need);
        default: return {};
    }
}

}  // namespace

// Splits the asked page into a tab and a sub-page, loads the layout, then wires and draws. A page
// of none leaves both members at their defaults. The layout must be loaded before the first `at`,
// and the members must be set before the update calls at the end, which read them.
ShopUI::ShopUI(BaseCom* ctrler, E_SHOP_TYPE page) : UIer(ctrler) {
    if (page == RANDOM || page == RANDOM_TAL) {
        state_ = STERY_ALL;
        sub_ = Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::SHOP) ? page : COMMON_SHOP;
    } else if (page == BOW || page == LEAGUE || page == LUNDAO || page == MKTEAM || page == TALISMAN) {
        state_ = SCORE;
        sub_ = page;
    } else if (page != E_SHOP_TYPE{}) {
        state_ = page;
        sub_ = page;
    }
    scheduleUpdate(1);
    loadLayout("ui/shop/CCShopUI");
    // Remembers the list's own bottom from the layout before `updateShopRefreshView` first
    // overwrites it. Read later, it would already contain the strip's height, and the list would
    // climb with every update.
    scoreListBottom_ = at("panView3/lv").component<Placement>().axes[kAxisY].low.value_or(Length{}).units;

    // The page is copied into the handler, which outlives the loop variable.
    for (const auto& [name, tab] : kTabs) onClick(name, [this, chosen = tab] { onChangeState(chosen); });
    for (const auto& [name, sub] : kScorePages)
        onClick(at("panView3/panSubBtnList").at(name), [this, chosen = sub] { onScoreViewChangeState(chosen); });
    for (const auto& [name, sub] : kSteryPages)
        onClick(at("panView2/panSubBtnList").at(name), [this, chosen = sub] { onSteryViewChangeState(chosen); });
    onClick("btnConfirm", &ShopUI::onBtnRefreshClicked);
    onClick("btnSelect", &ShopUI::onBtnSelectClicked);
    onClick("btnRefresh", &ShopUI::onBtnBowRefreshClicked);
    onNotify({cmd::ShopData}, [this] {
        // The arena refresh's price follows its purchases, which the new counters tell.
        updateShopRefreshView();
        updateView();
    });
    onNotify({cmd::SteryShop}, [this] { updateView(); });
    // Only the resource bar follows these messages; the lists are not redrawn for them.
    onNotify({cmd::UpdatePlayerAttr, 27018}, [this] { initPanRes(); });
    // Visibility and the VIP gate follow the level at once; the limits come with the counters that the shop asks.
    listenCustomEvent(GlobalEvent::ON_ROLE_VIP_UPGRADE, [this] { updateView(); });
    // The arena board's own place gates goods.
    listenCustomEvent(GlobalEvent::ON_RANK_UPDATE, [this] { updateView(); });

    updateShopRefreshView();
    updateBtnListView();
    updateViewState();
    updateSubBtnView();
    showView();
    initPanRes();
    updateLabRandomTime();
}

// ---- Tabs

void ShopUI::onChangeState(E_SHOP_TYPE tab) {
    // The check comes before any member changes, so a closed mystery shop leaves the present tab
    // as it was. Opening the tab also counts as having seen the new deal and puts out the red dot.
    if (tab == STERY_ALL) {
        if (!ownShopOpens(RANDOM)) return;
        Game.shopDB->setCheckRandomRed(false);
        sub_ = RANDOM;
    } else if (tab == SCORE) {
        sub_ = BOW;
    } else {
        // The common and tool tabs have no sub-page: their resource bar and order are their own.
        sub_ = tab;
    }
    // Both members must be set by now, since the calls below read them. The refresh strip is
    // updated as well, because leaving the arena page has to hide it and give the list its room
    // back.
    state_ = tab;
    updateShopRefreshView();
    updateBtnListView();
    updateSubBtnView();
    updateViewState();
    updateView();
    initPanRes();
}

// A closed page toasts its condition and changes nothing. The tab stays the same, so the panels
// and the tab focus need no update.
void ShopUI::onScoreViewChangeState(E_SHOP_TYPE sub) {
    if (!ownShopOpens(sub)) return;
    sub_ = sub;
    updateShopRefreshView();
    updateSubBtnView();
    updateView();
    initPanRes();
}

// The refresh strip is not touched here: it belongs to the arena page and was already hidden when
// the mystery tab opened.
void ShopUI::onSteryViewChangeState(E_SHOP_TYPE sub) {
    if (!ownShopOpens(sub)) return;
    Game.shopDB->setCheckRandomRed(false);
    sub_ = sub;
    updateSubBtnView();
    updateView();
    initPanRes();
}

// ---- The frame

void ShopUI::updateBtnListView() {
    for (const auto& [name, tab] : kTabs) {
        Node& button = at(name);
        button.at("panFocus").setVisible(tab == state_);
        button.at("panUnFocus").setVisible(tab != state_);
    }
}

void ShopUI::updateViewState() {
    at("panView1").setVisible(state_ == COMMON_SHOP || state_ == TOOL_SHOP);
    at("panView2").setVisible(state_ == STERY_ALL);
    at("panView3").setVisible(state_ == SCORE);
}

void ShopUI::updateSubBtnView() {
    // The button of the page on show is disabled and the rest are enabled, so the present page
    // cannot be chosen again.
    for (const auto& [name, sub] : kScorePages)
        at("panView3/panSubBtnList").at<Widget>(name).changeEnabled(sub_ != sub);
    for (const auto& [name, sub] : kSteryPages)
        at("panView2/panSubBtnList").at<Widget>(name).changeEnabled(sub_ != sub);
}

// Each panel has its own `lv` and `panRes`, so the list and the resource bar are always sought
// through the panel that matches `state_`.
Node& ShopUI::visiblePanel() const {
    if (state_ == STERY_ALL) return at("panView2");
    if (state_ == SCORE) return at("panView3");
    return at("panView1");
}

ListView& ShopUI::visibleList() const {
    return visiblePanel().at<ListView>("lv");
}

ShopUI::Listed ShopUI::getData() const {
    Listed listed;
    // On the score tab the sub-page is the shop page to list; on the plain tabs the tab itself is.
    if (state_ == SCORE && sub_) {
        listed.goods = Game.shopDB->getShopListByPage(toInt(*sub_));
    } else if (state_ == STERY_ALL && (sub_ == RANDOM || sub_ == RANDOM_TAL)) {
        listed.deal = Game.shopDB->getRandomShopList(steryKind());
        // A deal is already ordered by position and has no fixed goods, so it skips the sorting
        // below.
        return listed;
    } else {
        listed.goods = Game.shopDB->getShopListByPage(toInt(state_));
    }
    if (sub_ == TALISMAN) {
        // Buyable goods with the highest dungeon requirement first; of the rest, the lowest first.
        const int vip = Game.playerDB->getVip();
        auto key = [vip](const ShopItemData& goods) {
            // The lookup cannot miss, because the list holds only goods that were built from a
            // config row.
            const ShopRow& row = ShopConfig.at(goods.id);
            const bool buyable = row.vip_lv <= vip && Game.shopCom->checkShopCanBuy(goods).ok;
            // The sign turns the order round within the first group. Buyable goods asking for 30
            // and 10 give (0, -30) and (0, -10), so 30 leads; blocked ones give (1, 30) and (1,
            // 10), so 10 leads.
            return buyable ? std::pair(0, -row.mk_dup) : std::pair(1, row.mk_dup);
        };
        // A stable sort keeps goods with equal keys in the order that `getShopListByPage` gave
        // them.
        std::ranges::stable_sort(listed.goods,
                                 [&](const ShopItemData& a, const ShopItemData& b) { return key(a) < key(b); });
    }
    return listed;
}

// Used for the first drawing: it empties the list and lays out one blank cell per goods, which
// `updateView` then fills.
void ShopUI::showView() {
    ListView& list = visibleList();
    list.removeAllItems();
    const Listed listed = getData();
    const bool empty = listed.goods.empty() && listed.deal.empty();
    // Goods without an item are skipped, so that they leave no blank cells behind.
    if (!onMystery()) {
        for (const ShopItemData& goods : listed.goods) {
            if (goods.tool_tid == 0) continue;
            list.pushBackCustomItem(at("panItem").deepClone<Widget>());
        }
    }
    if (!empty) {
        updateView();
        isStart_ = true;
    }
    at("panTips").setVisible(state_ == COMMON_SHOP && empty);
}

// Redraws the present page from fresh data. A mystery page is rebuilt from nothing, while a page
// of fixed goods keeps its cells, adds or removes some at the end until the count fits, and
// refills them.
void ShopUI::updateView() {
    const Listed listed = getData();
    at("panTips").setVisible(state_ == COMMON_SHOP && listed.goods.empty() && listed.deal.empty());
    ListView& list = visibleList();
    if (onMystery()) {
        list.removeAllItems();
        const int kind = steryKind();
        // Two goods share a row, so a deal of 5 makes 3 rows and the last one hides its second
        // half.
        for (size_t row = 0; row * 2 < listed.deal.size(); ++row) {
            const Ref<Widget> item = at("panItemRandom").deepClone<Widget>();
            list.pushBackCustomItem(item);
            initItemRandomWithData(item->at("pan1"), listed.deal[row * 2], kind);
            if (row * 2 + 1 < listed.deal.size()) {
                initItemRandomWithData(item->at("pan2"), listed.deal[row * 2 + 1], kind);
            } else {
                item->at("pan2").setVisible(false);
            }
        }
        at("btnSelect").setVisible(sub_ == RANDOM);
        // Only shows or hides the dot; passing false leaves the saved grade alone.
        if (sub_ == RANDOM) updateSelectBtnRed(false);
        updateLabRandomTime();
        return;
    }
    // Each timed cell adds its label again below, so the old entries must go first or a label
    // would be listed twice.
    countdowns_.clear();
    // The pointers refer into `listed`, which is const and lives to the end of the method, so they
    // stay valid through the loop.
    std::vector<const ShopItemData*> shown;
    for (const ShopItemData& goods : listed.goods) {
        if (goods.tool_tid != 0) shown.push_back(&goods);
    }
    while (list.getItemCount() > int(shown.size())) list.removeLastItem();
    while (list.getItemCount() < int(shown.size())) list.pushBackCustomItem(at("panItem").deepClone<Widget>());
    for (size_t i = 0; i < shown.size(); ++i) {
        Widget& cell = *list.getItem(int(i));
        initItemWithData(cell, *shown[i]);
        cell.setTag(int(i) + 1);
    }
}

// The shared shop cell is filled by `ShopCom`; this adds the time label. The label is written at
// once rather than left blank until the next tick, and only goods with an end time join the
// countdown.
void ShopUI::initItemWithData(Node& cell, const ShopItemData& goods) {
    Game.shopCom->decorateShopItem(cell, goods);
    auto& label = cell.at<Text>("labTime");
    updateLabTime(label, goods.end_time);
    if (goods.end_time != 0) countdowns_.push_back({label, goods.end_time});
}

void ShopUI::updateLabTime(Text& label, int64_t endTime) {
    shop_views::showCountdown(label, endTime);
}

void ShopUI::onSecondEvent(double /*dt*/) {
    if (isStart_) {
        for (const Countdown& countdown : countdowns_) {
            // The label may be gone since it was listed, as list updates remove cells, so it is
            // looked up and checked at each tick.
            if (Text* label = countdown.label.get()) updateLabTime(*label, countdown.endTime);
        }
    }
    updateLabRandomTime();
}

// Only the first slot depends on the page; gold and diamonds stay in the other two. The bar is
// taken from the visible panel, so this must run after `state_` changes.
void ShopUI::initPanRes() {
    Node& bar = visiblePanel().at("panRes");
    shop_views::fillResource(bar.at("itemRes1"), resourceOf(*this));
    shop_views::fillResource(bar.at("itemRes2"), {E_CURRENCY_ATTR::GOLD});
    shop_views::fillResource(bar.at("itemRes3"), {E_CURRENCY_ATTR::DIAMOND});
}

// ---- The arena shop's refresh

void ShopUI::updateShopRefreshView() {
    Node& strip = at("panRefresh");
    Node& list = at("panView3/lv");
    const bool arena = sub_ == BOW;
    strip.setVisible(arena);
    double bottom = scoreListBottom_;
    if (arena) {
        bottom += strip.getContentHeight() + kStripGap;
        // Without a known price the icon and number keep what they showed before.
        if (const std::optional<AttrTriple> price = Game.shopDB->getNextPrice(ShopGoods::kBowShopRefresh)) {
            Node& cost = at("panRefreshCost");
            decorator::initTinyIcon(cost, *price);
            cost.at<Text>("labNum").setString(common_util::unitConvert(Value(price->num)));
        }
    }
    list.component<Placement>().axes[kAxisY].low = Length{0, bottom};
    // The new bottom is only a stored value until the parent lays its children out again.
    list.getParent()->refreshLayout();
}

// Checks the page, asks the player, then checks the funds and sends. The price is copied into the
// callbacks, so the sum that was asked about is the one checked, even if new counters arrive while
// the question is open.
void ShopUI::onBtnBowRefreshClicked() {
    if (!Game.shopCom->isPageOpen(toInt(BOW), true)) return;
    const std::optional<AttrTriple> price = Game.shopDB->getNextPrice(ShopGoods::kBowShopRefresh);
    if (!price) return;
    Game.shopCom->tryShowModalDialog(
        {.content = stringCfgCom.contentfmt("shop_buy_tips_4", Game.attrCom->getName(*price), price->num),
         .callback1 = {this, [](bool) {}},
         .callback2 = {&Game,
                       [price = *price](bool) {
                           Game.checkEnoughAndTips({price}, {&Game, [] { Game.shopCom->reqToRefreshShop(BOW); }});
                       }},
         .directCallback = {&Game,
                            [price = *price] {
                                Game.checkEnoughAndTips({price}, {&Game, [] { Game.shopCom->reqToRefreshShop(BOW); }});
                            }}},
        Value("shop_bow_refresh"));
}

// ---- The mystery page

void ShopUI::initItemRandomWithData(Node& cell, const RandomShopItemData& goods, int kind) {
    Node& tile = cell.at("panTool");
    decorator::addToolAttr(tile, AttrTriple::item(goods.tool_tid, goods.count));
    // A single item shows no number.
    tile.at<Text>("txtNum").setString(goods.count == 1 ? "" : common_util::unitConvert(Value(goods.count)));
    onClick(tile, [tid = goods.tool_tid] { Game.toolCom->openToolDescUI(AttrTriple::item(tid)); });
    cell.at<Text>("labName").setString(Game.attrCom->getName(AttrTriple::item(goods.tool_tid)));

    Node& price = cell.at("imgRes");
    // Goods without a price leave the price node as the template has it, and `onBtnBuyClicked`
    // refuses to buy them.
    if (!goods.price.empty()) {
        const AttrTriple first = goods.price.front();
        decorator::initTinyIcon(price, first);
        price.at<Text>("labNum").setString(common_util::unitConvert(Value(first.num)));
    }
    auto& buy = cell.at<Widget>("btnBuy");
    buy.setVisible(goods.onSale());
    cell.at("imgbuy").setVisible(!goods.onSale());
    // The goods are copied into the handler, since the next reply replaces the stored deal.
    onClick(buy, [this, goods, kind] { onBtnBuyClicked(goods.pos, goods.price, goods.tool_tid, goods.id, kind); });
    ShopCom::dealWithFlag(cell.find("imgFlagDisCount"), cell.find("imgFlag"), goods.recommend_type);

    Node& have = cell.at("pan_have");
    const std::optional<std::string> need = neededText(goods.tool_tid);
    // The panel's visibility depends on there being an answer at all, not on its words: an item of
    // no attendant hides it.
    have.setVisible(need.has_value());
    have.at<Text>("Text_1").setString(need.value_or(""));
}

// The order is page gate, funds, question, request. The funds check covers the whole price, while
// the question names only its first part. The inner callbacks use copied values and no member of
// the view, so they do not depend on it staying open.
void ShopUI::onBtnBuyClicked(int pos, const AttrList& price, int itemTid, int goodsId, int kind) {
    if (price.empty() || !Game.shopCom->isPageOpen(toInt(steryPage(kind)), true)) return;
    const AttrTriple first = price.front();
    Game.checkEnoughAndTips(
        price, {&Game, [=] {
                    const std::string words =
                        stringCfgCom.contentfmt("shop_buy_item_tips", Game.attrCom->getName(first), first.num);
                    auto buy = [=] { Game.shopCom->reqToBuyRandomShopItem(pos, itemTid, goodsId, kind); };
                    Game.shopCom->tryShowModalDialog({.content = words,
                                                      .callback1 = {&Game, [](bool) {}},
                                                      .callback2 = {&Game, [buy](bool) { buy(); }},
                                                      .directCallback = {&Game, buy}},
                                                     Value(1));
                }});
}

AttrTriple ShopUI::getRefreshCost(int kind) const {
    // With no price configured, a plain gold-and-diamond entry stands in, so the callers still
    // have a currency to name and draw.
    return steryRefreshPrice(kind).value_or(AttrTriple{E_CURRENCY_ATTR::GOLD_AND_DIAMOND});
}

// Redraws the refresh panel: free refreshes, the time to the next one, paid refreshes left and the
// price beside what the player holds. It runs at each tick as well as after a new deal, so the
// clock moves without a server message.
void ShopUI::updateLabRandomTime() {
    const int kind = steryKind();
    Node& panel = at("panConfirm");
    const int64_t free = Game.shopDB->getRandomShopNum(kind);
    const int recover = ShopDB::getRecoverTypeByRandomType(kind);
    // A missing recovery row gives a cap of 0. The free count then reaches the cap at once, and
    // the countdown stays hidden.
    const int64_t cap = RecoverConfig.contains(recover) ? RecoverConfig.at(recover).limit : 0;
    const AttrTriple cost = getRefreshCost(kind);
    panel.at<Text>("txtFreeNum").setString(formatText("%d/%d", free, cap));
    panel.at<Text>("txt11").setString(
        stringCfgCom.contentfmt("shop_buy_tips_5", Game.attrCom->getName(cost), cost.num));
    panel.at("txt2").setVisible(free >= cap);
    panel.at("txtTime").setVisible(free < cap);
    // At the cap nothing is recovering, so the clock is set only below it. The stored value is a
    // point in time, and taking the present time away leaves what remains.
    if (free < cap) {
        panel.at<Text>("txtTime").setString(
            TimeEx::Get24FormatStr(double(Game.shopDB->getRandomShopTime(kind)) - TimeUtil.getCurTimeStamp()));
    }
    const int total = Game.shopDB->getRandomShopMaxBuyNum(kind);
    // Shows what is left over the day's total: 3 used of 10 reads 7/10.
    panel.at<Text>("txtBuyTime")
        .setString(formatText("%d/%d", leftOf(total, Game.shopDB->getRandomShopTodayUsedTime(kind)), total));
    panel.at<Text>("viplv").setString(std::to_string(Game.playerDB->getVip()));
    decorator::initTinyIconAndTips(panel.at("imgIcon2"), {cost.type, cost.subtype});
    panel.at<Text>("labToolNum2")
        .setString(formatText("%s/%s", common_util::unitConvert(Value(cost.num)),
                              common_util::unitConvert(Value(Game.getNum(cost)))));
}

void ShopUI::onBtnRefreshClicked() {
    const int kind = steryKind();
    if (!Game.shopCom->isPageOpen(toInt(steryPage(kind)), true)) return;
    // Only the common shop asks first whether the deal holds something for an attendant now in the
    // team, since a refresh would replace it.
    if (kind == 0) {
        const bool inTroop =
            std::ranges::any_of(Game.shopDB->getRandomShopList(0), [](const RandomShopItemData& goods) {
                const int attendant = ToolDB::getItemToAttendantId(goods.tool_tid);
                // Sold positions do not count, as a refresh loses nothing there. An id of 0 means
                // that the item belongs to no attendant.
                return goods.onSale() && attendant != 0 && Game.slgCom->checkAttendentInTeam(attendant);
            });
        if (inTroop) {
            Game.shopCom->tryShowModalDialog({.content = stringCfgCom.content("shop_buy_tips_3"),
                                              .callback1 = {this, [](bool) {}},
                                              .callback2 = {this, [this](bool) { refreshPaid(0); }},
                                              .directCallback = {this, [this] { refreshPaid(0); }}},
                                             Value("shop_refresh_att"));
            return;
        }
    }
    refreshPaid(kind);
}

// Uses a free refresh while one is left, without a question. Otherwise the VIP allowance is
// checked first, then the funds, and only then is the player asked.
void ShopUI::refreshPaid(int kind) {
    if (Game.shopDB->getRandomShopNum(kind) > 0) return Game.shopCom->reqToRefreshRandomTime(kind);
    const auto [privilege, subkind] = ShopDB::getRandomShopVipPriv(kind);
    if (!Game.tinyCom->openBuyTimesByVipPrvge(privilege, subkind, Game.shopDB->getRandomShopTodayUsedTime(kind)))
        return;
    // The price is checked in what it names: gold and diamonds, or the refresh item in the bag.
    const AttrTriple cost = getRefreshCost(kind);
    // The kind and the cost are copied into the callbacks rather than read again, so switching the
    // mystery page while the question is open cannot redirect the refresh to the other shop.
    Game.checkEnoughAndTips(
        {cost}, {this, [this, kind, cost] {
                     Game.shopCom->tryShowModalDialog(
                         {.content = stringCfgCom.contentfmt("shop_buy_tips_4", Game.attrCom->getName(cost), cost.num),
                          .callback1 = {this, [](bool) {}},
                          .callback2 = {&Game, [kind](bool) { Game.shopCom->reqToRefreshRandomTime(kind); }},
                          .directCallback = {&Game, [kind] { Game.shopCom->reqToRefreshRandomTime(kind); }}},
                         Value(kPaidRefreshSuffix));
                 }});
}

// Opening the selection counts as having seen the present grade, so the dot is put out and the
// grade saved.
void ShopUI::onBtnSelectClicked() {
    Game.shopCom->openShopSelectUI(0);
    updateSelectBtnRed(true);
}

// Lights the dot when the player's rank has reached a grade higher than the one last acknowledged
// on this key. With options {1, 5} and {2, 9}, rank 7 gives grade 1: the dot shows until a tap
// saves 1, and returns at rank 9 with grade 2.
void ShopUI::updateSelectBtnRed(bool acknowledge) {
    int grade = 0;
    for (const std::vector<int>& option : gradeOptions()) {
        // The last option that fits wins, so the table must list its grades in rising order.
        // Options with fewer than two numbers are skipped.
        if (option.size() >= 2 && option[1] <= Game.playerDB->getCurDHId()) grade = option[0];
    }
    Node& dot = at("btnSelect").at("imgRed");
    // Nothing saved counts as grade 0, so a player who has reached no grade sees no dot.
    if (Game.localDB->getPlayerIntValue(kSelectRedKey).value_or(0) < grade) {
        dot.setVisible(!acknowledge);
        if (acknowledge) Game.localDB->setPlayerIntValue(kSelectRedKey, grade);
    } else {
        dot.setVisible(false);
    }
}
