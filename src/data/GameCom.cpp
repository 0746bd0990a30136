/*
 * Puts the game's shared views over the current scene: loading covers, dialogs, reward windows,
 * transitions and short tips. Tips pass through a queue: push stores one, checkTipQueue schedules
 * showNextTip if there is room, and addTips and removeTips keep the list of those on screen, which
 * stackTips arranges. The VIP functions either let an action go on or tell the player which level
 * would allow more. Events can also be held back here and sent out later in one go.
 */
#include "data/GameCom.h"

#include "Game.h"
#include "config/Settings.h"
#include "config/StringTable.h"
#include "config/VipConfig.h"
#include "engine/action/Actions.h"
#include "engine/render/Pictures.h"
#include "protocol/limits.h"
#include "protocol/shell.h"
#include "ui/common/CCAttrTipsAnimUI.h"
#include "ui/common/CCPowerUpAnimUI.h"
#include "ui/common/CCTranSceneView.h"
#include "ui/common/ComAwardContent.h"
#include "ui/common/DupJieSuan.h"
#include "ui/common/ErrorView.h"
#include "ui/common/GetGoodsView.h"
#include "ui/common/LoadSpineWait.h"
#include "ui/common/LoadUnzipFile.h"
#include "ui/common/LoadingWait.h"
#include "ui/common/Mask.h"
#include "ui/common/ModalDialog.h"
#include "ui/common/MsgTip.h"
#include "ui/common/OpenBoxView.h"
#include "ui/common/display.h"
#include "ui/recharge/RechargeCom.h"
#include "ui/role/PlayerDB.h"

GAME_MODULE(GameCom)

namespace {

constexpr double kLongestWait = 5;
constexpr double kDarkeningTime = 0.5;
// Further tips wait in the queue until one of those shown is removed.
constexpr size_t kMostTips = 3;

// The caller gets a plain reference, which does not own the view. In openLoadSpineView the Ref
// passed in is a temporary, so after the call it is the layer that keeps the view alive.
template <class View>
View& showOnTop(const Ref<View>& view) {
    Game.addLayer(view, UIZorder::TipsHeight);
    return *view;
}

/// Names the first level above the player's that gives more than the player has.
void promptForMore(const std::vector<VipTimes>& allowances, const VipPromptTexts& texts) {
    const int playerVip = Game.playerDB->getVip();
    int held = 0;
    // The list must be in ascending order of level, since held takes the last entry at or below
    // the player's. For a player at level 2 and the times 1, 3, 3, 5 for levels 1 to 4, held is 3,
    // level 3 is passed over as no better, and level 4 is named.
    for (const auto [vip, times] : allowances) {
        if (vip <= playerVip) {
            held = times;
        } else if (times > held) {
            return Game.rcgCom->showRcgTips(formatText(stringCfgCom.contentOr(texts.contentFmt, "vip_prvge_buy1"), vip),
                                            stringCfgCom.contentOr(texts.desc, "vip_prvge_buy2"));
        }
    }
    // Reached when no higher level gives more, so there is nothing to sell and a plain tip is
    // enough.
    Game.tipMsg(stringCfgCom.contentOr(texts.tips, "buy_tips2"));
}

}  // namespace

void GameCom::openLoadingView() {
    // Nothing is opened or counted in battle, with the setting off, or while setCanShowLoading
    // forbids it.
    if (Game.getScenceIdx() == SCENCE_ID::BATTLE || !settings().SHOW_WAIT_NET || !canShowLoading_) return;
    // Not found through `getView`, which misses a view whose scene comes on stage only in the next frame.
    if (!loadingView_ || loadingView_->getParent() != Game.getNowScenceObj())
        loadingView_ = showOnTop(make<LoadingWait>(this));
    // Each further opening sets the waiting time afresh and raises the count on the same view,
    // which closeLoadingView lowers again.
    loadingView_->setRemainTime(kLongestWait);
    loadingView_->addCount();
}

void GameCom::closeLoadingView() {
    if (loadingView_) loadingView_->cutCount();
}

void GameCom::setCanShowLoading(bool allowed) {
    canShowLoading_ = allowed;
    // Forbidding the view also drops the openings counted so far, rather than waiting for a
    // closeLoadingView for each.
    if (!allowed && loadingView_) loadingView_->setRefCount(0);
}

LoadSpineWait& GameCom::openLoadSpineView() {
    return showOnTop(make<LoadSpineWait>(this));
}

LoadUnzipFile& GameCom::openLoadUnzipFile() {
    return showOnTop(make<LoadUnzipFile>(this));
}

void GameCom::showModalDialog(const ModalDialogParams& params, bool showCheckBox, const std::string& recordKey) {
    const ModalDialog::Options options{.bValid = true, .bRecordall = params.bRecordall};
    const auto dialog = make<ModalDialog>(ModalDialog::kStandardLayout, options, recordKey);
    // An empty text leaves the button as the dialog made it.
    if (!params.str1.empty()) dialog->setButtonText(1, params.str1);
    if (!params.str2.empty()) dialog->setButtonText(2, params.str2);
    dialog->init({.title = params.title,
                  .content = params.content,
                  .confirm = params.confirm,
                  .confirmColor = params.confirmColor,
                  .callback1 = params.callback1,
                  .callback2 = params.callback2,
                  .bShowSelect = showCheckBox,
                  .checkTxt = params.checkTxt,
                  .isAlign = true,
                  .destroycallBack = params.destroycallBack});
    dialog->addToScene();
}

void GameCom::openComAwardContent(const AwardFrameParams& frame, const Ref<Node>& content) {
    Game.addLayer(make<ComAwardContent>(frame, content));
}

void GameCom::openGetGoodsView(const AttrList& goods, E_SOURCE source, const std::string& text,
                               const std::string& secondText) {
    // The content is made before its frame because the frame's height is taken from it.
    const auto content = make<GetGoodsView>(goods, source, text, secondText);
    openComAwardContent({.bPosAtCent = true,
                         .closeOnClickAnywhere = true,
                         .sAnimaFileName = "dh_break_through",
                         .sAnimaName = "animation2",
                         .nAnimaPosY = -28,
                         .nContenHight = content->getContentHeight()},
                        content);
}

void GameCom::openDupJieSuan(const AttrList& goods, const std::string& text, Task closed) {
    make<DupJieSuan>(goods, text, closed)->addToScene(UIZorder::Dialog);
}

void GameCom::openBoxView(const OpenBoxParams& box) {
    make<OpenBoxView>(this, box)->addToScene(UIZorder::ToolGain);
}

void GameCom::openErrorView(const std::string& text) {
    make<ErrorView>(this, text)->addToScene();
}

void GameCom::transSceneWithCloud(Task behindClouds, Callback<bool()> isReady, Task done) {
    make<CCTranSceneView>(behindClouds, isReady, done)->addToScene();
}

void GameCom::transition(Task inTheDark) {
    const auto mask = make<Mask>();
    Game.addLayer(mask, UIZorder::NetCloseTips);
    // The mask starts out transparent, so the fade-in begins from the visible scene. inTheDark
    // runs between the two fades, when the screen is covered.
    mask->getMask().setOpacity(0);
    // The fades run on the inner mask node, but the last step is aimed at the whole Mask view,
    // which would otherwise stay on the scene after fading out.
    mask->getMask().runSeq({act::fadeIn(kDarkeningTime), act::call(inTheDark), act::fadeOut(kDarkeningTime),
                            act::on(*mask, act::removeSelf())});
}

void GameCom::playCustomPowerUp(E_CUSTOM_POWER_UP_TYPE kind, int64_t previousPower, int64_t newPower) {
    // Made on first use and then kept, so later calls play on the same panel.
    if (!powerUpPanel_) powerUpPanel_ = make<CCPowerUpAnimUI>();
    powerUpPanel_->playCustomPowerUp(kind, previousPower, newPower);
}

void GameCom::playCustomAttrTip(const std::vector<AttrTip>& changes) {
    // Tested first, so that an empty list does not create the panel.
    if (changes.empty()) return;
    if (!attrTipsPanel_) attrTipsPanel_ = make<CCAttrTipsAnimUI>();
    attrTipsPanel_->playerAttrTip(changes);
}

bool GameCom::openBuyTimesByVipPrvge(Code type, int subtype, int used, Callback<void(int, int)> ifLeft,
                                     const VipPromptTexts& texts) {
    const int allowance = findPrvgeCount(Game.playerDB->getVip(), type, subtype);
    // The comparison is strict: with an allowance of 5, a player who has used 4 goes on and one
    // who has used 5 gets the prompt. The result tells whether ifLeft was called.
    if (allowance > used) {
        ifLeft(allowance, leftOf(allowance, used));
        return true;
    }
    // The allowance is worked out for every VIP level, as promptForMore needs the higher ones to
    // find an improvement. It also relies on getIds giving the levels in ascending order.
    std::vector<VipTimes> allowances;
    for (const int vip : VipConfig.getIds()) allowances.push_back({vip, findPrvgeCount(vip, type, subtype)});
    promptForMore(allowances, texts);
    return false;
}

void GameCom::showVipBuyTimesTips(const std::vector<VipTimes>& allowances) {
    promptForMore(allowances, {});
}

void GameCom::push(const MsgTipParams& tip) {
    tipQueue_.push_back(tip);
    checkTipQueue();
}

void GameCom::checkTipQueue() {
    // Schedules one tip at most. Since each push and each removal calls this once, a tip pushed
    // while the screen is full stays queued until a removal makes room.
    if (shownTips_.size() < kMostTips) doSthDelay([this] { doSthDelay(&GameCom::showNextTip); });
}

void GameCom::showNextTip() {
    // The limit is tested again, since tips pushed in one frame all passed the first test.
    if (tipQueue_.empty() || shownTips_.size() >= kMostTips) return;
    // The tip is built before the pop, which destroys the queue entry it is built from.
    const auto tip = make<MsgTip>(tipQueue_.front(), *this);
    tipQueue_.pop_front();
    tip->addToScene();
}

void GameCom::addTips(MsgTip& tip) {
    shownTips_.push_back(tip);
    stackTips();
}

void GameCom::removeTips(MsgTip& tip) {
    std::erase(shownTips_, Weak(tip));
    // Must follow the erase: with three tips listed, the test for room would fail and the next one
    // would not be scheduled.
    checkTipQueue();
    stackTips();
}

void GameCom::stackTips() {
    double bottom = display::cy();
    // Goes from the newest tip to the oldest, so the newest sits lowest and the older ones are
    // stacked above it. With heights of 40 and then 60, the middles lie at cy + 20 and cy + 70.
    for (auto tip = shownTips_.rbegin(); tip != shownTips_.rend(); ++tip) {
        const double height = (*tip)->getRect().height;
        (*tip)->setPositionY(bottom + height / 2);
        bottom += height;
    }
}

void GameCom::addDispEventAfterBat(std::string_view name, const Value& data) {
    deferredEvents_.emplace_back(name, data);
}

void GameCom::dispEventAfterBat() {
    // Loops over a copy, so a handler that defers another event does not disturb the iteration.
    for (const auto& [name, data] : std::vector(deferredEvents_)) Game.dispatchCustomEvent(name, data);
}

void GameCom::send11070() {
    request(cmd::SpecMsgHandle, {1});
}

void GameCom::clearMem() {
    pictures().removeUnused();
}

void GameCom::clear() {
    canShowLoading_ = true;
    // A showNextTip that was already scheduled finds the queue empty and returns without showing
    // anything.
    tipQueue_.clear();
    shownTips_.clear();
    deferredEvents_.clear();
}
