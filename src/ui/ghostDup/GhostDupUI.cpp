/*
 * Shows the tower's entrance, with the tries left, the clock to the next one and the ways to the
 * rules, ranking, shop and awards. A tick each second redraws the tries from PlayerDB, while a new
 * run record redraws the award dot. The go button leads either to buying a try or, through a
 * confirmation, to a start request whose completion opens the floor view.
 */
#include "ui/ghostDup/GhostDupUI.h"

#include "Game.h"
#include "config/ShopConfig.h"
#include "config/StringTable.h"
#include "data/GameCom.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "types/ShopType.h"
#include "ui/common/ComContentUI.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/Spine.h"
#include "ui/ghostDup/GhostDupCom.h"
#include "ui/ghostDup/GhostDupDB.h"
#include "ui/rank/RankCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/shop/ShopCom.h"
#include "util/view_util.h"

namespace {

constexpr std::string_view kDoorEffect = "yinbing_men";

}  // namespace

GhostDupUI::GhostDupUI(GhostDupCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/ghostDup/ghostDupUI");
    Node& background = at("panBgSpine");
    const Ref<Spine> door =
        Spine::create(formatText("uieffect/%s/skeleton", kDoorEffect), {.ani = "animation", .isLoop = true});
    door->setName("spine");
    background.addChild(door);
    door->fixParentCenterPos();

    Node& figurePanel = at("panSpine");
    const Ref<Spine> figure = Spine::create(Game.playerDB->getMoveFigureSpine(), {.ani = "idle", .scale = 1});
    figurePanel.addChild(figure);
    figure->setPosition({figurePanel.getContentWidth() / 2, 0});
    m_my_role = *figure;

    onClick("btnClose", [this] { destroy(); });
    onClick("btnRule", [] { common_util::openComContentUI({.desc = stringCfgCom.content("ghost_dup_tips")}); });
    onClick("btnRank", [] { Game.rankCom->openRankUI(E_RANK_TYPE::GHOST_DUP); });
    onClick("btnShop", [] { Game.shopCom->openShopUI(E_SHOP_TYPE::RANDOM); });
    onClick("btnAward", [] { Game.ghostDupCom->openGhostDupFirstPassAwardUI(); });
    onClick("btnAdd", [this] { buyTry(); });
    onClick("btnGo", [this] { onGo(); });
    onNotify({cmd::GhostDupData}, [this] { refreshRedDot(); });
    refreshTries();
    refreshRedDot();
}

void GhostDupUI::onEnter() {
    UIer::onEnter();
    scheduleUpdate(1);
}

void GhostDupUI::onSecondEvent(double /*dt*/) {
    // The count is redrawn along with the clock, so a recovered try appears without any other
    // event.
    refreshTries();
}

void GhostDupUI::refreshTries() {
    const int64_t left = Game.playerDB->getGhostDupLeftTimes();
    at<Text>("labLeftTimes").setString(formatText("%s/%s", left, GhostDupRule::kTries));
    // At or above the full count nothing recovers: the clock goes blank and the button for buying
    // more is hidden.
    const bool recovering = left < GhostDupRule::kTries;
    std::string clock;
    if (recovering) {
        // Part seconds are dropped and a time already past counts as 0. Recovery at 1000 seen at
        // 940.4 shows 59 seconds, and seen at 1003 it shows 0 rather than a negative time.
        const double seconds = std::max(
            0.0, std::floor(double(Game.playerDB->getGhostDupLeftTimesRecoverTime()) - TimeEx::getCurTimeStamp()));
        clock = stringCfgCom.contentfmt("bow_tips_5", TimeEx::Get24FormatStr(seconds));
    }
    at<Text>("labTime").setString(clock);
    at("btnAdd").setVisible(recovering);
}

void GhostDupUI::refreshRedDot() {
    at("btnAward/imgRed").setVisible(Game.ghostDupDB->checkHaveCanGetFirstPassAward());
}

void GhostDupUI::onGo() {
    // Without a try no start is sent; the player is offered one to buy and has to press the button
    // again.
    if (Game.playerDB->getGhostDupLeftTimes() <= 0) return buyTry();
    // The confirmation comes while the first-battle flag holds, which nothing in the tower clears, so every start
    // asks; without the flag the run starts at once.
    if (!Game.ghostDupDB->getIsFirstBattle()) return start();
    // Accepting is bound to the controller and not to this view, so the start does not need the
    // view to stay open.
    Game.tinyCom->showModalDialog({.content = stringCfgCom.contentfmt("dup_common_challenge_confirm", 1),
                                   .callback1 = {this, [](bool) {}},
                                   .callback2 = {Game.ghostDupCom.get(), [](bool) { start(); }}});
}

void GhostDupUI::start() {
    // The floor view opens from the completion callback, not beside the request, so it is not
    // built before the start has been answered.
    Game.ghostDupCom->reqToGetStart({Game.ghostDupCom.get(), [] { Game.ghostDupCom->openGhostDupDetailUI(); }});
}

void GhostDupUI::buyTry() {
    Game.shopCom->openBuyModelView(
        ShopGoods::kGhostAttempts, 1,
        [](const std::string& price, int64_t count, int /*vip*/, int64_t left, int64_t /*allowed*/) {
            // Of the five figures the buying view passes, the text uses the price, the number
            // bought and the purchases left, in the order its placeholders take them.
            return stringCfgCom.contentfmt("ghost_dup_buy_left_times_tips", price, count, left);
        },
        {});
}
