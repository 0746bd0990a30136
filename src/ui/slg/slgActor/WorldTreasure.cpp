/*
 * Takes a treasure spot from its waiting tip to the dig and its outcome. A tap on the tip only
 * sends an event; beginDigTreasureAction() starts the dig, locks the HUD and schedules
 * updateFunc(), which ends it after kDigSeconds and leads to the server request.
 * isDigingTreasure() stays true past that point, until onEventTrigger() settles the outcome or
 * updateInfo() sets a new spot.
 */
#include "ui/slg/slgActor/WorldTreasure.h"

#include "Game.h"
#include "config/StringTable.h"
#include "config/WorldMapConfig.h"
#include "engine/action/Actions.h"
#include "engine/widget/Widget.h"
#include "types/GlobalEvent.h"
#include "types/HudType.h"
#include "ui/common/Spine.h"
#include "ui/common/clicks.h"
#include "ui/slg/SlgBaseCom.h"

namespace {
constexpr int kLockTips = 1;
constexpr double kShakeAngle = 15;
constexpr double kShakePause = 2;
}  // namespace

void WorldTreasure::attachWidget() {
    MapActor::attachWidget();
    m_panTips = node().find("panTips");
}

void WorldTreasure::updateInfo(const int* key) {
    if (!key) return;
    m_bIsDiging = false;
    m_bAlreadyDig = false;
    setData(*key);
    setActorSpine(kHoe, kHoeHeight);
    changeActorSpineAnimation("idle");
    if (Node* plate = namePlate()) plate->setVisible(false);
    setProgressPercent(0);
    shakeTips();
    if (!m_panTips) return;
    m_panTips->setVisible(true);
    if (Node* button = m_panTips->find("btnTips")) {
        bindClickFunc(*button, ClickHandler(&node(), [](Widget&, TouchType) {
            Game.notify(GlobalEvent::BEGIN_DIG_SLGTREASURE);
        }));
    }
}

void WorldTreasure::shakeTips() {
    if (!m_panTips) return;
    // Drops the former shake, so that repeated updates do not stack them. One round lasts 0.8 s of
    // turning and 2 s of rest.
    m_panTips->stopAllActions();
    m_panTips->runAction(act::repeatForever(act::sequence({
        act::rotateTo(0.1, kShakeAngle),
        act::rotateTo(0.2, -kShakeAngle),
        act::rotateTo(0.2, kShakeAngle),
        act::rotateTo(0.2, -kShakeAngle),
        act::rotateTo(0.1, 0),
        act::delay(kShakePause),
    })));
}

void WorldTreasure::beginDigTreasureAction() {
    // Without a figure the dig does not start, and the HUD is not locked either.
    if (!spineNode()) return;
    m_bIsDiging = true;
    m_fDigTime = 0;
    m_fStrDotTime = 0;
    m_strDot = ".";
    if (Node* plate = namePlate()) plate->setVisible(true);
    if (m_panTips) m_panTips->setVisible(false);
    changeActorSpineAnimation("attack");
    scheduleUpdate();
    Game.dispatchCustomEvent(GlobalEvent::ON_HUDVIEW_LOCK_CHANGE, HudLockChange{.bLock = true, .nLockTips = kLockTips});
}

void WorldTreasure::updateFunc(double dt) {
    // Tested before `dt` is added and with a strict comparison: in steps of 0.25 s the clock reads
    // 0, 0.25, 0.5 and 0.75, so the second dot comes with the fourth call.
    if (m_fStrDotTime > kDotSeconds) {
        m_fStrDotTime = 0;
        // "..." first empties, so that the dots run ".", "..", "...", "." and never show none.
        m_strDot = (m_strDot == "..." ? "" : m_strDot) + ".";
    }
    setName(stringCfgCom.content("slg_treasure_tips17") + m_strDot);
    m_fStrDotTime += dt;
    // Shows the time before this step: in steps of 0.25 s the eighth call draws 1.75 / 2, or 87.5
    // percent, and then ends the dig.
    setProgressPercent(m_fDigTime / kDigSeconds * 100);
    m_fDigTime += dt;
    if (m_fDigTime >= kDigSeconds) {
        unscheduleUpdate();
        onDigTreasureEnd();
    }
}

void WorldTreasure::unlockHud() {
    Game.dispatchCustomEvent(GlobalEvent::ON_HUDVIEW_LOCK_CHANGE, HudLockChange{.bLock = false});
}

void WorldTreasure::onDigTreasureEnd() {
    // One request per spot: the flag set below holds until updateInfo() clears it.
    if (m_bAlreadyDig) return;
    m_fDigTime = 0;
    if (Node* plate = namePlate()) plate->setVisible(false);
    clearActorSpine();
    m_bAlreadyDig = true;
    // Whatever the answer, and when none comes, the HUD is given back: a refused dig must not lock the screen.
    SlgBaseCom& world = *Game.slgCom;
    // The task is tied to the world object, not to this actor, and unlockHud() is static, so the
    // unlocking does not depend on the treasure still being there.
    world.reqTreasureMapOp(kDigOp, {}, Task(&world, [] { unlockHud(); }));
}

void WorldTreasure::onEventTrigger(int eventId, int /*questionId*/) {
    const TreasureMapEventRow* event = TreasureMapEventConfig.find(eventId);
    // An unknown event or one of another type ends the digging state at once; a stolen treasure
    // ends it only after kStolenHold.
    if (!event || event->type != TREASURE_EVENT_TYPE::STEAL_MON) {
        m_bIsDiging = false;
        return;
    }
    const Ref<Spine> prison = Spine::create(kPrison, {.isLoop = false});
    prison->setPosition(node().getContentWidth() / 2, 0);
    node().addChild(prison);
    prison->playAnimationOnce("attack", true);
    node().doSthDelay(Task(&node(), [this] { m_bIsDiging = false; }), kStolenHold);
}
