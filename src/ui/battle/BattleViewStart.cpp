/*
 * Runs the timed steps from the end of loading to the first turn. onLoadingFinish fades the ready
 * panel and then calls battlePrepare; runSceneAppear fills the talismans and reveals the cards.
 * runBatBeginAct waits briefly, then runBatBeginUIAct opens menu and HP panels and plays the
 * banner, whose end leads to onBeginBannerPlayed and the caller's done. Two flags, actShowUIFlag_
 * and showPanelMenuFlag_, let the side panels and the menu open once each, however often they are
 * asked for.
 */
#include "Game.h"
#include "engine/action/Actions.h"
#include "types/BattleUtil.h"
#include "ui/battle/BattleActor.h"
#include "ui/battle/BattleBarrage.h"
#include "ui/battle/BattleCardShow.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleHpPanel.h"
#include "ui/battle/BattleView.h"
#include "ui/battle/BattleViewCardSlot.h"
#include "ui/common/Spine.h"
#include "util/sound_util.h"

// How the battle screen comes to life: loading ends, the scene shows, the cards come in one by one, the start banner
// plays while the menu opens and the HP bars fill, and the figures settle for the first turn.

namespace {

constexpr double kFrame = BattleView::kFrame;
// Seconds after loading during which the first-strike marker stays up.
constexpr double kMarkersHideDelay = 3;
constexpr double kReadyFade = 5 * kFrame;
constexpr double kReadyShowDelay = 60 * kFrame;
constexpr double kReadyShowFade = 10 * kFrame;
constexpr double kSidePanelsDelay = 30 * kFrame;
constexpr double kBeginDelay = 0.5;
constexpr double kPlayerScaleTime = 0.7;
constexpr double kRoundSlideTime = 10 * kFrame;
constexpr double kHpReturnTime = 10 * kFrame;
constexpr double kHpFillDelay = 10 * kFrame;
constexpr double kBannerFade = 0.5;
constexpr double kBannerSoundDelay = 0.2;
constexpr double kStripWait = 1.5;
constexpr double kStripFade = 0.5;
constexpr double kSettleTime = 0.33;
constexpr double kCardEffectScale = 1.2;

}  // namespace

// loadingFinish_ is set before anything else because updateAtkSpeedAnim reads it: the delayed call
// below then hides both markers instead of choosing one.
void BattleView::onLoadingFinish() {
    loadingFinish_ = true;
    if (!isSkillPreview()) {
        for (EBatSide side : AllSidesTab) refreshHP(side, 0, true);
    }
    if (BattleBarrage* line = barrage(); line && !isSkillPreview()) {
        line->setLoadingFinished(true);
        // The barrage starts in the state its button shows; a missing BarrageImg counts as off.
        const Node* shown = findWidget("BarrageImg");
        onBarrage(shown && shown->isVisible());
    }
    Node& ready = widget("Panel_ready");
    ready.doSthDelay({this, [this] { updateAtkSpeedAnim(); }}, kMarkersHideDelay);
    // battlePrepare waits for the end of the fade, so preparation doesn't start under a visible
    // ready panel.
    ready.runSeq({act::fadeOut(kReadyFade), act::hide(), act::call({this, [] { Game.battleCom->battlePrepare(); }})});
}

void BattleView::runSceneAppear() {
    widget("panMaskReady").runSeq({act::fadeOut(kReadyFade), act::hide()});
    initPlayerTalisman(EBatSide::ENEMY);
    initPlayerTalisman(EBatSide::ME);
    runCardShowAnim(true);
    if (!isSkillPreview()) playActShowUI();
    Node& ready = widget("Panel_ready");
    // The guide resumes after 60 + 10 = 70 frames, except in quick start.
    ready.runSeq({act::delay(kReadyShowDelay), act::fadeIn(kReadyShowFade), act::call({this, [this] {
                                                                                           if (!quickStartMode_)
                                                                                               resumeGuideUpdate();
                                                                                       }})});
}

// Asked for both when the scene appears and when the banner has played. The flag is set at once,
// not after the delay, so a second call within the 30 frames schedules nothing.
void BattleView::playActShowUI() {
    if (actShowUIFlag_) return;
    actShowUIFlag_ = true;
    doSthDelay(
        [this] {
            for (EBatSide side : AllSidesTab) sideWidget(side, "Panel_side").show();
            if (BattleBarrage* line = barrage()) line->setCommentAddtime(0);
        },
        kSidePanelsDelay);
}

// Reveals the cards of both sides side by side, each with a flash followed by its face. With again
// set to true the reveal starts directly; with false the faces first fade and the slots return to
// scale 1, and quick start skips the whole run.
void BattleView::runCardShowAnim(bool again) {
    double delay = 0;
    if (!again) {
        if (quickStartMode_) return;
        for (EBatSide side : AllSidesTab) {
            for (const CardEntry& card : cards(side)) {
                Node* slot = card.headNode.get();
                BattleViewCardSlot* data = slot ? BattleViewCardSlot::of(*slot) : nullptr;
                if (!data || !data->wInfoNode) continue;
                data->wInfoNode->runSeq({act::fadeOut(5 * kFrame), act::call({slot, [slot] { slot->setScale(1); }})});
            }
        }
        // Leaves the 5 frames of the fade and scale reset before the reveal starts counting.
        delay = 5;
    }
    for (EBatSide side : AllSidesTab) {
        int i = 0;
        for (const CardEntry& card : cards(side)) {
            // Counted before the check, so a card without a face still uses up its beat. Flashes
            // start at frames 5, 10 and so on up to 25 for five cards, or 10 to 30 after the fade;
            // each face follows 30 frames later.
            ++i;
            Node* slot = card.headNode.get();
            BattleViewCardSlot* data = slot ? BattleViewCardSlot::of(*slot) : nullptr;
            if (!data || !data->wInfoNode) continue;
            data->wInfoNode->hide();
            slot->doSthDelay({slot,
                              [slot] {
                                  // Looked up again when the delay ends, because clearCards may
                                  // have removed the component in the meantime.
                                  BattleViewCardSlot* slotData = BattleViewCardSlot::of(*slot);
                                  if (!slotData) return;
                                  const Ref<Spine> flash =
                                      Spine::create("bat_card_effect", {.ani = "animation", .isLoop = false});
                                  Node* face = slotData->wInfoNode.get();
                                  flash->setScale(face ? face->getScale() : 1);
                                  flash->setTimeScale(kCardEffectScale);
                                  slot->addChild(flash, 10);
                                  Game.battleCom->setNodeScheduler(flash.get(), true);
                                  flash->playAnimationOnce("animation", true);
                                  slot->doSthDelay({slot,
                                                    [slot] {
                                                        BattleViewCardSlot* shown = BattleViewCardSlot::of(*slot);
                                                        if (!shown) return;
                                                        if (Node* line = shown->wSpineLineYellow.get())
                                                            line->runAction(act::fadeIn(0.2));
                                                        if (Node* face = shown->wInfoNode.get()) {
                                                            // An earlier fade-out leaves the opacity at 0, so
                                                            // show() alone would keep the face invisible.
                                                            face->setOpacity(255);
                                                            face->show();
                                                        }
                                                    }},
                                                   30 * kFrame);
                              }},
                             (delay + 5 * i) * kFrame);
        }
    }
}

void BattleView::runBatBeginAct(Task done) {
    doSthDelay([this, done] { runBatBeginUIAct(done); }, kBeginDelay);
}

// Starts the opening movements together; only the banner's end continues the chain, so done
// depends on that animation finishing.
void BattleView::runBatBeginUIAct(Task done) {
    BattleDB& model = *Game.battleDB;
    for (EBatSide side : AllSidesTab) sideWidget(side, "Panel_player").runAction(act::scaleTo(kPlayerScaleTime, 1));
    if (BattleActor* own = getShowPlayer(EBatSide::ME)) own->onAttack(model.getPlayerShow(EBatSide::ME));
    runCardShowAnim(false);
    showPanelMenu();
    Node& round = widget("Panel_round");
    round.show();
    round.runAction(act::moveTo(kRoundSlideTime, {round.getContentWidth(), round.getPositionY()}));
    clearHPNum();
    for (EBatSide side : AllSidesTab) {
        Node& hp = sideWidget(side, "Panel_HP");
        hp.show();
        hp.runAction(act::moveTo(kHpReturnTime, {hp.getPositionX(), origHpPanelY_[sideIndex(side)]}));
    }
    // The delay equals the 10 frames of the panel's slide, so the bars begin to fill as the panels
    // reach their places.
    runHPBarZeroToFull(kHpFillDelay);

    Node& banner = widget("Panel_batBegin");
    banner.setOpacity(255);
    banner.show();
    Node& fight = widget("Panel_fight");
    // Removes the spine of an earlier start, so that two banners can't lie on each other.
    fight.removeChildByName("battlestart");
    const Ref<Spine> start = Spine::create("battlestart", {.ani = "animation", .isLoop = false});
    start->setName("battlestart");
    fight.addChild(start);
    start->playAnimationOnce("animation", false, {this, [this, done] { onBeginBannerPlayed(done); }});
}

void BattleView::onBeginBannerPlayed(Task done) {
    Node& banner = widget("Panel_batBegin");
    playActShowUI();
    banner.runAction(act::fadeTo(kBannerFade, 0));
    banner.doSthDelay({&banner, [] { common_util::playSoundByConfig("battle_begin"); }}, kBannerSoundDelay);
    // Runs 0.2 + 0.5 = 0.7 s in, after the 0.5 s fade has ended. done is called before the guide
    // panel is shown.
    banner.doSthDelay({this,
                       [this, done] {
                           widget("Panel_batBegin").hide();
                           done();
                           widget("Panel_guide").show();
                       }},
                      kBannerSoundDelay + kBannerFade);
    for (const char* strip : {"Panel_bg_bottom", "Panel_bg_top"})
        widget(strip).runSeq({act::delay(kStripWait), act::fadeIn(kStripFade)});
}

// Brings figures and background to scale 1 over the same time, so they settle together. A side
// without a figure is skipped, and the skill preview leaves out heads and guide.
void BattleView::onFinishShowPlayer() {
    for (EBatSide side : AllSidesTab) {
        if (BattleActor* figure = getShowPlayer(side)) figure->runAction(act::scaleTo(kSettleTime, 1));
    }
    if (!isSkillPreview()) {
        onAfterAllBackHead(EBatSide::ME);
        resumeGuideUpdate();
        onAfterAllBackHead(EBatSide::ENEMY);
    }
    widget("Panel_bg").runAction(act::scaleTo(kSettleTime, 1));
}

// Opens the menu once. Setting menuElapsed_ to 0 gives it a value, which is what lets growMenu act
// on its ticks.
void BattleView::showPanelMenu() {
    if (showPanelMenuFlag_) return;
    showPanelMenuFlag_ = true;
    if (Game.battleCom->getOuterPauseBat()) setPanelMenuDark(false);
    menuElapsed_ = 0;
    Node& menu = widget("Panel_menu");
    menu.scheduleUpdate(Tick(this, [this](double dt) { growMenu(dt); }));
}

void BattleView::growMenu(double dt) {
    if (!menuElapsed_) return;
    *menuElapsed_ += dt;
    Node& menu = widget("Panel_menu");
    // The share of time is capped at 1, so a long last tick can't overshoot: at half the open time
    // the menu has half its growth, at any time beyond it the full growth.
    menu.setContentHeight(kMenuClosedHeight + kMenuOpenGrowth * std::min(1.0, *menuElapsed_ / kMenuOpenTime));
    menu.refreshLayout();
    if (*menuElapsed_ <= kMenuOpenTime) return;
    // Clearing the value and stopping the ticks comes before the buttons fade in, so that fade is
    // started once.
    menuElapsed_.reset();
    menu.unscheduleUpdate();
    fadeInMenuButtons();
}

void BattleView::fadeInMenuButtons() {
    for (const char* button : {"btnJiaSu", "btnTiaoGuo", "btnBarrage"})
        widget(button).runAction(act::fadeIn(5 * kFrame));
}
