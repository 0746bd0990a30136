/*
 * Runs the attendant recruiting view, whose two pages share one resource bar: `TONGLING` lists the
 * draw pools, `ZHAOMU` the attendants by rank. Prices, limits and times are read from
 * `Game.tavernDB` whenever a page is filled, so pushes and the one-second tick only have to
 * trigger a refill. A draw goes from `onBtnLuckClicked` through an optional confirmation to
 * `payAndSend` and `send`. The reply comes back as `cmd::LotteryDraw` to `onDrawn`, which keeps it
 * in `draw_` while the animation plays. `showResult` then opens the result views once per draw,
 * whether the animation ended or was skipped.
 */
#include "ui/wards/TavernUI.h"

#include "Game.h"
#include "config/BaseAttendantConfig.h"
#include "config/ItemConfig.h"
#include "config/LuckPoolConfig.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "data/GameSystemCom.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "protocol/attendant.h"
#include "protocol/item.h"
#include "protocol/player.h"
#include "types/AttrType.h"
#include "types/GlobalEvent.h"
#include "types/SystemFuncType.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/Actor.h"
#include "ui/common/ComContentUI.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/decorator.h"
#include "ui/common/widget_ext.h"
#include "ui/recharge/RechargeCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/roleDh/RoleDhCom.h"
#include "ui/tool/ToolCom.h"
#include "ui/tool/ToolDB.h"
#include "ui/wards/TavernCom.h"
#include "ui/wards/WardsCom.h"
#include "util/common_util.h"
#include "util/view_util.h"

namespace {

constexpr const char* kDrawEffect = "uieffect/tavern_draw/skeleton";
constexpr const char* kMonthCardMark = "uieffect/recharge1/skeleton";
// Seconds from the draw reply until the panel appears; `onDrawn` sets up both animations in the
// meantime.
constexpr double kPanelDelay = 0.1;
// Seconds that `onActUpdate` waits before it reads the pools again.
constexpr double kActUpdateDelay = 0.5;
// Seconds that the pressed button stays disabled after a request. The lock in `tavernCom`, kept by
// pool and count, is separate from it.
constexpr double kPressedLock = 1;
/// The tag of the daily do-not-remind choice of a draw.
constexpr int kDrawDialogTag = 1;

// The images of a recruit card for one rarity; `fillCard` loads them into `bg`, `bg2`, `bd_name`
// and `bd_name2`, in this order.
struct CardLooks {
    const char* bg;
    const char* bg2;
    const char* board;
    const char* board2;
};

// Indexed by rarity minus 1, so rarity 1 takes the first row. `fillCard` clamps to the number of
// rows, so a rarity beyond the table takes the last one.
constexpr CardLooks kCardLooks[] = {
    {"uires/attendant/img_kp03.png", "uires/attendant/img_kp03_1.png", "uires/attendant/bd_kp03.png",
     "uires/attendant/bd_kp09.png"},
    {"uires/attendant/img_kp04.png", "uires/attendant/img_kp04_1.png", "uires/attendant/bd_kp04.png",
     "uires/attendant/bd_kp10.png"},
    {"uires/attendant/img_kp05.png", "uires/attendant/img_kp05_1.png", "uires/attendant/bd_kp05.png",
     "uires/attendant/bd_kp11.png"},
    {"uires/attendant/img_kp06.png", "uires/attendant/img_kp06_1.png", "uires/attendant/bd_kp06.png",
     "uires/attendant/bd_kp12.png"},
};

// `GOLD_AND_DIAMOND` counts as gold too, so a single draw at such a price is confirmed as well.
bool isGold(const AttrTriple& cost) {
    return cost.type == E_ROLE_ATTR_TYPE::ASSETS &&
           (cost.subtype == toInt(E_CURRENCY_ATTR::GOLD) || cost.subtype == toInt(E_CURRENCY_ATTR::GOLD_AND_DIAMOND));
}

bool isSilver(const AttrTriple& cost) {
    return cost.type == E_ROLE_ATTR_TYPE::ASSETS && cost.subtype == toInt(E_CURRENCY_ATTR::SILVER);
}

void explain(std::string_view key) {
    common_util::openComContentUI({stringCfgCom.content(key)});
}

// Serves the resource bar as well as the price panels, so `resCell` and each `panCost` must have
// an `imgIcon` and a `labNum`.
void showCost(Node& panel, const AttrTriple& cost) {
    decorator::initTinyIconAndTips(panel.at("imgIcon"), cost);
    panel.at<Text>("labNum").setString(common_util::unitConvert(cost.num));
}

}  // namespace

// Any page value other than `TONGLING` opens `ZHAOMU`. The pool list has to be attached before
// `choosePage` at the end, which may fill it at once.
TavernUI::TavernUI(BaseCom* ctrler, int page) : UIer(ctrler), page_(page == TONGLING ? TONGLING : ZHAOMU) {
    loadLayout("ui/wards/tavernUI", ViewType::fullScr);
    pools_.attach(at("scvPools"), {at("poolCell"), 12}, {this, &TavernUI::fillPool});
    onClick("btnTab1", [this] { choosePage(TONGLING); });
    onClick("btnTab2", [this] { choosePage(ZHAOMU); });
    onClick("btnTips", [] { explain("wards_desc"); });
    onClick("btnConvert", [] { Game.wardsCom->openExchangeUI(); });
    onClick("panDrawAnim", [this] { skipAnimation(); });

    onNotify(cmd::LotteryDraw, [this](const s2c_lottery_draw& draw) { onDrawn(draw); });
    onNotify({cmd::ItemUpdate, cmd::UpdatePlayerAttr, cmd::AttendantRecruit}, [this] { refresh(); });
    onNotify({cmd::TavernData}, [this] {
        if (page_ == TONGLING) refillPools();
        fillResources();
    });
    // After an animation that ran to its end, the panel stays up behind the rewards view; this
    // takes it down when that view closes.
    onNotify({"DivtGetRewardsUI_close"}, [this] { hideAnimation(); });
    listenCustomEvent(GlobalEvent::ON_ROLE_VIP_UPGRADE, [this] { refresh(); });
    listenCustomEvent(GlobalEvent::ON_ACT_UPDATE, [this] { onActUpdate(); });
    // The counterpart of `tapCard`, which hides this view when it opens the details of an owned
    // attendant.
    listenCustomEvent(GlobalEvent::ON_ATTENDANT_DETAIL_UI_CLOSE, [this] { setVisible(true); });
    scheduleUpdate(1);
    choosePage(page_);
}

void TavernUI::choosePage(Page page) {
    // Set first, because `fillResources` below picks its contents by `page_`.
    page_ = page;
    showAsTab(at<Button>("btnTab1"), page == TONGLING);
    showAsTab(at<Button>("btnTab2"), page == ZHAOMU);
    at("bg").setVisible(page == TONGLING);
    at("bg2").setVisible(page == ZHAOMU);
    at("scvPools").setVisible(page == TONGLING);
    at("scvRecruit").setVisible(page == ZHAOMU);
    at("btnConvert").setVisible(page == ZHAOMU);
    fillResources();
    if (page == TONGLING) {
        pools_.setDataList(shownPools());
    } else {
        buildRecruitPage();
    }
    showTabRed();
}

// Does nothing on the recruit page, since `choosePage` builds a fresh pool list on the way back.
// `onSecondEvent` also calls it when an activity runs out while the page is open.
void TavernUI::onActUpdate() {
    if (page_ != TONGLING) return;
    doSthDelay(
        [this] {
            showTabRed();
            pools_.setDataList(shownPools());
            fillResources();
        },
        kActUpdateDelay);
}

void TavernUI::refresh() {
    if (page_ == TONGLING) {
        refillPools();
    } else {
        buildRecruitPage();
    }
    fillResources();
}

// Updates the red dot after every topic, on either page, so the topic handlers need not do it
// themselves.
void TavernUI::notify(Topic topic, const EventData& data) {
    UIer::notify(topic, data);
    showTabRed();
}

void TavernUI::showTabRed() {
    at("btnTab1/imgRed").setVisible(Game.tavernDB->getTavernRedNum() > 0);
}

// Rebuilds the bar from `resCell`: three currencies with the amounts held on the pool page, the
// recruit items on the other.
void TavernUI::fillResources() {
    Node& bar = at("panRes");
    bar.removeAllChildren();
    AttrList shown;
    if (page_ == TONGLING) {
        for (const auto currency : {E_CURRENCY_ATTR::SILVER, E_CURRENCY_ATTR::GOLD, E_CURRENCY_ATTR::DIAMOND}) {
            const AttrTriple thing{E_ROLE_ATTR_TYPE::ASSETS, toInt(currency)};
            shown.push_back(thing.withNum(Game.getNum(thing)));
        }
    } else {
        shown = Game.tavernDB->getDrawDropItems();
    }
    for (const AttrTriple& thing : shown) showCost(bar.add(at("resCell").deepClone()), thing);
}

// ---- The pool page

std::vector<LuckPoolData> TavernUI::shownPools() const {
    std::vector<LuckPoolData> shown;
    // Points into `all`, which doesn't change during the loop; a pointer into `shown` could dangle
    // when a `push_back` reallocates it.
    const LuckPoolData* lastLocked = nullptr;
    const std::vector<LuckPoolData> all = Game.tavernDB->getTavernList();
    for (const LuckPoolData& pool : all) {
        if (pool.is_open) {
            shown.push_back(pool);
        } else if (!lastLocked) {
            // The first locked pool is shown whatever its condition. With locked pools of first
            // conditions A, B, A, the two with A are shown; if the first has no condition, no
            // other locked pool follows it.
            shown.push_back(pool);
            lastLocked = &pool;
        } else if (!pool.condition.empty() && !lastLocked->condition.empty() &&
                   pool.condition.front() == lastLocked->condition.front()) {
            shown.push_back(pool);
            lastLocked = &pool;
        }
    }
    return shown;
}

void TavernUI::refillPools() {
    // The cells follow the pools: one that closed goes, one that opened or came into view is added.
    pools_.setDataList(shownPools());
}

// Fills a cell completely, as the list may hand over one that showed another pool before. What
// changes with time is left to `showTimes`, which also runs alone every second.
void TavernUI::fillPool(Node& cell, const LuckPoolData& pool) {
    const int id = pool.id;
    // The tag tells which pool the cell shows now. `onSecondEvent` compares it, because an entry
    // in `cells_` can outlive the cell's use for that pool.
    cell.setTag(id);
    cells_[id] = cell;
    cell.at<ImageView>("imgBg").loadTexture(pool.bg);
    cell.at<ImageView>("imgName").loadTexture(pool.name);
    onClick(cell.at("btnInfo"), [id] { explain(formatText("tavern_pool_tips%d", id)); });
    cell.at("panLocked").setVisible(!pool.is_open);
    cell.at("panOpen").setVisible(pool.is_open);
    // A locked pool shows only its first condition, or an empty text without one; the draw buttons
    // get no handlers or prices here.
    if (!pool.is_open) {
        cell.at<Text>("panLocked/labCondition")
            .setString(pool.condition.empty() ? std::string()
                                              : Game.gameSystemCom->getConditionStr(pool.condition.front()));
        return;
    }
    auto& one = cell.at<Button>("btnOne");
    auto& five = cell.at<Button>("btnFive");
    onClick(one, [this, id, &one] { onBtnLuckClicked(id, ONE, &one); });
    onClick(five, [this, id, &five] { onBtnLuckClicked(id, TEM, &five); });
    // A five-draw is never free, so its price is set here once per fill, while that of the single
    // draw depends on the timer.
    showCost(five.at("panCost"), Game.tavernDB->getLotteryDrawCost(id, TEM));
    five.at("imgRed").setVisible(Game.tavernDB->getLotteryDrawRedByTimes(id, TEM) > 0);
    const bool fiveOpen = Game.gameSystemCom->checkSystemOpen(kFiveDrawSystem);
    five.changeEnabled(fiveOpen);
    five.at("panCost").setOpacity(fiveOpen ? 255 : 140);
    const int limit = Game.tavernDB->getTenDrawLimitCount(id);
    auto& left = five.at<Text>("labLeft");
    // A limit of `kNoDrawLimit` or more counts as unlimited and hides the label.
    left.setVisible(limit < kNoDrawLimit);
    left.setString(stringCfgCom.contentfmt("tavern_tips_6", Game.tavernDB->getDrawsLeft(id), limit));

    Node& mark = cell.at("panMonthCard");
    mark.setVisible(pool.month_card_effect);
    if (pool.month_card_effect) {
        const bool card = Game.rcgCom->isBoughtMonthCard();
        mark.at("imgDiscount").setVisible(card);
        Node& holder = mark.at("panMark");
        const char* state = card ? "bright" : "dark";
        // A cell filled before already holds the mark, so only its animation is switched; adding
        // another would stack them.
        if (holder.getChildren().empty()) {
            holder.add(make<Actor>(kMonthCardMark, ActorParams{.ani = state})).fixParentCenterPos();
        } else {
            holder.getChildren().front()->as<Actor>().playAnimation(state, true);
        }
        onClick(mark.at("btnMark"), [] { explain("month_card_desc1"); });
    }
    showTimes(cell, pool);
}

// Switches the single draw between free and paid, and updates both countdowns. A wait of 0 or less
// shows the free label; otherwise the price and the time left appear.
void TavernUI::showTimes(Node& cell, const LuckPoolData& pool) {
    if (!pool.is_open) return;
    const double wait = Game.tavernDB->getRefreshTime(pool.id);
    auto& one = cell.at("btnOne");
    const bool free = wait <= 0;
    one.at("panCost").setVisible(!free);
    one.at("labFree").setVisible(free);
    one.at("labTime").setVisible(!free);
    if (!free) {
        showCost(one.at("panCost"), Game.tavernDB->getLotteryDrawCost(pool.id, ONE));
        one.at<Text>("labTime").setString(stringCfgCom.contentfmt("wards_tips_8", TimeUtil.Get24FormatStr(wait)));
    }
    one.at("imgRed").setVisible(Game.tavernDB->getLotteryDrawRedByTimes(pool.id, ONE) > 0);
    const double actLeft = Game.tavernDB->getActLeftTime(pool.id);
    auto& actTime = cell.at<Text>("labActTime");
    actTime.setVisible(actLeft > 0);
    if (actLeft > 0) actTime.setString(stringCfgCom.contentfmt("act_left_time", TimeUtil.getDayFormat(actLeft)));
}

// Redraws the countdowns while the pool page is visible, and looks for an activity that ended or a
// free draw that came due.
void TavernUI::onSecondEvent(double /*dt*/) {
    if (page_ != TONGLING || !isVisible()) return;
    bool actEnded = false;
    bool freeNow = false;
    for (const LuckPoolData& pool : pools_.getDataList()) {
        if (!pool.is_open) continue;
        // The flag is needed because `getActLeftTime` also gives 0 for a pool without an activity.
        if (pool.is_open_withAct && Game.tavernDB->getActLeftTime(pool.id) <= 0) actEnded = true;
        const double wait = Game.tavernDB->getRefreshTime(pool.id);
        // The window of one second makes the data be requested as the timer runs out and not on
        // every later tick: a wait of 0.4 asks, and the -0.6 of the next tick doesn't.
        if (wait >= 0 && wait < 1) freeNow = true;
    }
    for (const LuckPoolData& pool : pools_.getDataList()) {
        const auto cell = cells_.find(pool.id);
        // Skips pools whose cell is gone or has been given to another pool, which would otherwise
        // show the wrong times.
        if (cell != cells_.end() && cell->second && cell->second->getTag() == pool.id) showTimes(*cell->second, pool);
    }
    if (actEnded) onActUpdate();
    if (freeNow) Game.tavernCom->reqTavernData();
}

// ---- The recruit page

void TavernUI::buildRecruitPage() {
    auto& list = at<ListView>("scvRecruit");
    // The list is built anew each time, so ownership, chips and rank are current on every card.
    list.removeAllItems();
    const int current = Game.playerDB->getCurDHId();
    for (const auto& [gradation, ranks] : Game.tavernDB->getAllDhAttList()) {
        const auto head = at("gradHead").deepClone<Widget>();
        list.pushBackCustomItem(head);
        head->at<Text>("txt").setString(stringCfgCom.content(formatText("attendant_gradation%d", gradation)));
        for (size_t k = 0; k < ranks.size(); ++k) {
            const auto& [rank, tids] = ranks[k];
            const auto added = at("rankBlock").deepClone<Widget>();
            list.pushBackCustomItem(added);
            Node& block = *added;
            RoleDhCom::updateDhNameSpine(block.at("panNameSpine"), rank);
            RoleDhCom::updateDhStarSpine(block.at("panStarSpine"), rank);
            // The list reaches one rank above the player's; that one is shown masked, and its
            // cards get no effects.
            const bool reached = rank <= current;
            block.at("imgMask").setVisible(!reached);
            // The line separates ranks within a gradation, so the last rank has none.
            block.at("imgLine").setVisible(k + 1 < ranks.size());
            Node& cards = block.at("panCards");
            for (const int tid : tids) fillCard(cards.add(at("cardTpl").deepClone()), tid, rank, reached);
        }
    }
    list.refreshLayout();
}

void TavernUI::fillCard(Node& card, int tid, int rank, bool reached) {
    const AttendantData attendant = Game.attendantDB->getAttendantWithBaseInfoIfNotGot(tid);
    card.setTag(tid);
    Node& face = card.at("card");
    AttendantCom::updateCardWidget(face, attendant);
    // Keeps the index below within the table: a rarity of 0 becomes 1 and takes row 0, a rarity of
    // 6 becomes 4 and takes row 3.
    const int rarity = std::clamp(attendant.rarity, 1, int(std::size(kCardLooks)));
    const CardLooks& looks = kCardLooks[rarity - 1];
    face.at<ImageView>("bg").loadTexture(looks.bg);
    face.at<ImageView>("bg2").loadTexture(looks.bg2);
    face.at<ImageView>("bd_name").loadTexture(looks.board);
    face.at<ImageView>("bd_name2").loadTexture(looks.board2);
    const bool owned = Game.attendantDB->isHaveAttendant(tid);
    card.at("imgOwned").setVisible(owned);
    Node& frame = card.at("panFrameEffect");
    Node& mark = card.at("panMarkEffect");
    frame.removeAllChildren();
    mark.removeAllChildren();
    // Effects mark attendants that are still to be had at a reached rank: rarity 3 gets `kuang1`
    // and `SS`, rarity 4 gets `kuang2` and `SSS`.
    if (!owned && reached && rarity >= 3) {
        frame.add(Actor::create("tavern_11", {.ani = rarity >= 4 ? "kuang2" : "kuang1"})).fixParentCenterPos();
        mark.add(Actor::create("tavern_11", {.ani = rarity >= 4 ? "SSS" : "SS"})).fixParentCenterPos();
    }
    onClick(card, [this, tid, rank] { tapCard(tid, rank); });
}

// Tries three things in order: the details of an owned attendant, composing it when enough chips
// are held, and otherwise the recruit view. Ownership and chips are read at the tap, not when the
// card was filled.
void TavernUI::tapCard(int tid, int rank) {
    if (Game.attendantDB->isHaveAttendant(tid)) {
        return Game.attendantCom->openAttendantDetailUI(tid, {this, [this] { setVisible(false); }});
    }
    const int chip = BaseAttendantConfig.get(tid).chip_id;
    const ItemRow* chips = ItemConfig.find(chip);
    // Both tests come before `need` is read, as a chip may have no item row or no composition.
    if (chips && chips->chip_compose && Game.toolDB->getToolNum(chip) >= chips->chip_compose.need) {
        return Game.toolCom->reqToUseItemByTid(chip, 1);
    }
    Game.wardsCom->openRecruitUI(tid, RecruitMode::RECRUIT, {.needDh = rank});
}

// ---- A draw

void TavernUI::onBtnLuckClicked(int pool, int count, Button* pressed) {
    const TavernDB& pools = *Game.tavernDB;
    const bool free = count == ONE && pools.getRefreshTime(pool) <= 0;
    const AttrTriple cost = pools.getLotteryDrawCost(pool, count);

    const int limit = pools.getOneDrawLimitCount(pool);
    const int left = pools.getDrawsLeft(pool);
    // With a limit of 10 and 2 draws left, a five-draw lacks 3.
    if (count > left) {
        const std::vector<int>& limits = pools.getDrawLimitConfig(pool);
        const int wanting = count - left;
        // Looks for the lowest VIP level, from the player's own upwards, whose limit covers the
        // lack: for a limit of 10 and 3 wanting, the first with 13 or more. If no level does, a
        // plain message follows.
        for (int vip = std::max(Game.playerDB->getVip(), 0); vip < int(limits.size()); ++vip) {
            if (limits[size_t(vip)] - limit >= wanting) {
                return Game.rcgCom->showRcgTips(stringCfgCom.contentfmt("vip_prvge_buy1", vip),
                                                stringCfgCom.content("vip_prvge_buy2"));
            }
        }
        return Game.tipMsg(stringCfgCom.content("buy_tips2"));
    }

    // A paid single draw asks only for gold. A five-draw asks for everything except a draw item or
    // silver.
    const bool ask = count == ONE ? !free && isGold(cost) : cost.type != E_ROLE_ATTR_TYPE::TOOL && !isSilver(cost);
    // Everything is captured by value, so a confirmed draw uses the price that was asked about.
    // The button is held weakly, as its cell may be gone by then. The lock is tested in here so
    // that it covers the direct and the confirmed way alike.
    Task go{this, [this, pool, count, free, cost, pressed = Weak<Button>(pressed)] {
                if (Game.tavernCom->isDrawLocked(pool, count))
                    return Game.tipMsg(stringCfgCom.content("mk_team_tip59"));
                Game.tavernCom->lockDraw(pool, count);
                payAndSend(pool, count, free, cost, pressed.get());
            }};
    if (ask) return confirmDraw(pool, count, cost, go);
    go();
}

void TavernUI::confirmDraw(int /*pool*/, int count, const AttrTriple& cost, Task go) {
    // A price that splits into two currencies gets the longer text, which names both; otherwise
    // the single part, or the price itself when the list is empty, is named.
    const AttrList parts = Game.attrCom->getTransferList({cost});
    std::string text;
    if (parts.size() >= 2) {
        const std::string first = Game.attrCom->getName(parts[0]);
        text = stringCfgCom.contentfmt("tavern_tips_5", cost.num, first, Game.attrCom->getName(parts[1]), count, first);
    } else {
        const AttrTriple& part = parts.empty() ? cost : parts.front();
        text = stringCfgCom.contentfmt("tavern_tips_4", part.num, Game.attrCom->getName(part), count);
    }
    // `go` serves as the second callback and as the direct one, so both lead to the same draw; the
    // first callback does nothing.
    Game.tavernCom->tryShowModalDialog({.content = text,
                                        .callback1 = {this, [](bool) {}},
                                        .callback2 = {this, [go](bool) { go(); }},
                                        .directCallback = go},
                                       kDrawDialogTag);
}

// The free case comes first, so `cost` is ignored for it. Silver that falls short opens the ways
// to gain it; other prices go through `checkEnoughAndTips`, which gets the sending as its
// callback.
void TavernUI::payAndSend(int pool, int count, bool free, const AttrTriple& cost, Button* pressed) {
    if (free) return send(pool, count, pressed);
    if (isSilver(cost)) {
        if (Game.checkEnough(cost)) return send(pool, count, pressed);
        Game.toolCom->openGainWayUI(cost);
        return;
    }
    Game.checkEnoughAndTips(
        {cost}, {this, [this, pool, count, pressed = Weak<Button>(pressed)] { send(pool, count, pressed.get()); }});
}

// The only place that sends a draw. It keeps the sound's id so that `hideAnimation` can stop it,
// and `pressed` may be null, in which case just the disabling is left out.
void TavernUI::send(int pool, int count, Button* pressed) {
    m_choose_type = pool;
    Game.tavernCom->reqToLotteryDraw(pool, count);
    m_sound_id = common_util::playSoundByConfig("tavern_chouka");
    if (!pressed) return;
    pressed->changeEnabled(false);
    doSthDelay(
        [pressed = Weak<Button>(pressed)] {
            if (pressed) pressed->changeEnabled(true);
        },
        kPressedLock);
}

// Takes its own copy because it writes into the awards before storing them. A reply without awards
// leaves the view as it is.
void TavernUI::onDrawn(s2c_lottery_draw draw) {
    if (draw.luck_award.empty()) return;
    for (rec_luck_award& award : draw.luck_award) {
        if (!ToolDB::isAttendantCard(award.tid, E_ROLE_ATTR_TYPE(award.type))) continue;
        // Ownership is noted when the reply arrives; `showResult` uses this flag, so a change
        // during the animation doesn't affect it.
        award.is_card_exist = Game.attendantDB->isHaveAttendant(ToolDB::getCardToAttendantId(award.tid));
    }
    draw_ = std::move(draw);
    // Allows `showResult` to run again for this draw; it has to be cleared before the animation
    // can end or be skipped.
    m_is_show_result = false;
    isPlaySpineAnimation = true;
    Node& panel = at("panDrawAnim");
    doSthDelay([this] { at("panDrawAnim").setVisible(true); }, kPanelDelay);
    panel.at("panFlower").setVisible(true);
    panel.at("labSkip").setVisible(true);
    Node& back = panel.at("panBgAnim");
    back.removeAllChildren();
    auto& scene = back.add(make<Actor>(kDrawEffect, ActorParams{.ani = "changjing1"}));
    scene.fixParentCenterPos();
    scene.hideFirstFrame();
    scene_ = scene;
    Node& front = panel.at("panMainAnim");
    front.removeAllChildren();
    front.setVisible(true);
    auto& main = front.add(make<Actor>(kDrawEffect, ActorParams{.ani = "jiejie", .isLoop = false}));
    main.fixParentCenterPos();
    main.playAnimationOnce("jiejie", false, {this, [this] {
                                                 // A skipped draw has already shown its result, so
                                                 // the end of the animation has nothing left to do.
                                                 if (m_is_show_result) return;
                                                 Node& shown = at("panDrawAnim");
                                                 shown.at("panMainAnim").setVisible(false);
                                                 shown.at("panFlower").setVisible(false);
                                                 shown.at("labSkip").setVisible(false);
                                                 if (scene_) scene_->playAnimation("changjing3", true);
                                                 // If the panel was hidden in the meantime, the
                                                 // result isn't opened from here.
                                                 if (shown.isVisible()) showResult();
                                                 isPlaySpineAnimation = false;
                                             }});
}

// Also runs when the panel is tapped after the animation ended; `showResult` then returns at once
// and the tap just hides the panel.
void TavernUI::skipAnimation() {
    isPlaySpineAnimation = false;
    hideAnimation();
    showResult();
}

void TavernUI::hideAnimation() {
    at("panDrawAnim").setVisible(false);
    at("panDrawAnim/panFlower").setVisible(false);
    common_util::stopEffect(m_sound_id);
}

// The flag is set and tested in one step, so the animation's end and a skip can't both open the
// views.
void TavernUI::showResult() {
    if (std::exchange(m_is_show_result, true)) return;
    // The callbacks below keep this copy, so they still show this draw if `draw_` is replaced
    // before the player closes a view.
    const s2c_lottery_draw draw = draw_;
    bool anyAttendant = false;
    for (const rec_luck_award& award : draw.luck_award) {
        // The id is looked up as a card only for items, since the `tid` of another award type
        // isn't an item id; 0 stands for no attendant.
        const int tid =
            E_ROLE_ATTR_TYPE(award.type) == E_ROLE_ATTR_TYPE::TOOL ? ToolDB::getCardToAttendantId(award.tid) : 0;
        if (tid == 0) continue;
        anyAttendant = true;
        Game.wardsCom->openRecruitSucceedUI(
            tid, {.num = award.num,
                  .is_show_chip = award.is_card_exist,
                  .callBack = {Game.tavernCom.get(), [draw] { Game.tavernCom->openDivtGetRewardsUI(draw); }}});
    }
    // With an attendant among the awards, the rewards view waits for the close callback above;
    // without one it opens right away.
    if (!anyAttendant) Game.tavernCom->openDivtGetRewardsUI(draw);
}
