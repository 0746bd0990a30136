/*
 * Plays a battle figure's presentations as actions and clips, and ties them to the battle clock.
 * Some motions run on the node itself, such as the hurt shake, appearing and disappearing, while
 * dodges and the scale and rotation of skill effects run on its display node, so the two can
 * overlap without overwriting each other's position. A timer on the battle scheduler, held from
 * `onEnter` to `onExit`, drives the brightness and white effects and ends a dodge when its time is
 * up. Freezing pauses the whole figure, so whatever must be visible has to be set before it.
 */
#include "ui/battle/BattleActor.h"

#include "Game.h"
#include "engine/action/Actions.h"
#include "engine/core/Random.h"
#include "engine/core/Services.h"
#include "engine/render/ProgramState.h"
#include "engine/scene/Clock.h"
#include "lib/SubPkgHandler.h"
#include "types/BattleType.h"
#include "ui/battle/BattleCom.h"
#include "ui/common/Spine.h"
#include "ui/common/display.h"

namespace {

// The coming-on motion counts its times in these frames: 10 of them are a third of a second.
constexpr double kFrame = 1.0 / 30;
// Also the precision with which a dodge ends, since its remaining time is checked only on a tick.
constexpr double kTickInterval = 0.1;
/// The lead's model that swings one of two attacks.
constexpr int kTwoSwingModel = 12;
constexpr double kHurtShake = 36;
constexpr double kHurtShakeTime = 0.1;
constexpr Actor::Rgba kWhiteFlash = {1, 1, 1, 1};
/// "#28a8d7".
constexpr Actor::Rgba kFreezeColor = {40 / 255.0f, 168 / 255.0f, 215 / 255.0f, 1};
constexpr std::string_view kBodyEffect = "body";
constexpr std::string_view kBodyName = "bodyeff_";
/// Of the three body effects, a frozen figure shows only the one at its feet.
constexpr int kFrozenBody = 3;
constexpr double kHalfOpacity = 127.5;
constexpr double kDieFade = 0.3;
constexpr double kFinishDelay = 0.5;
constexpr double kAppearLow = 100;
constexpr double kAppearHigh = 155;
constexpr double kAppearBounce = 10;
constexpr double kDodgeMoveTime = 0.3;
constexpr double kDodgeEase = 0.3;
constexpr double kDodgeScale = 0.9;
constexpr Vec2 kDodgeMine{300, 0};
constexpr Vec2 kDodgeEnemy{150, -30};
// Half of the design height of 1136.
constexpr double kDesignHalfHeight = 568;

ActorParams battleParams(ActorParams params) {
    params.isBattleActor = true;
    return params;
}

bool isModel(std::string_view file) {
    return file.find("battle/model/") != std::string_view::npos;
}

}  // namespace

BattleActor::BattleActor(std::string_view file, ActorParams params, std::string_view state)
    : Actor(file, battleParams(params), state), params_(battleParams(std::move(params))) {
    if (Game.battleCom) Game.battleCom->setNodeScheduler(this, true);
    requestMissingModel();
}

void BattleActor::requestMissingModel() {
    // Only files under `battle/model/` are asked for; any other effect is left as the base built
    // it.
    if (!Game.subPkgHandler || !isModel(getFile())) return;
    const std::string path(getFile());
    if (Game.subPkgHandler->checkSpineFilesExist(path)) return;
    Game.subPkgHandler->checkSubPkgSpine(path, {this, [this] {
                                                    rebuildSkeleton(params_);
                                                    // The rebuilt skeleton is new to the battle clock,
                                                    // so the figure is registered again, as in the
                                                    // constructor.
                                                    if (Game.battleCom) Game.battleCom->setNodeScheduler(this, true);
                                                }});
}

void BattleActor::setDefaulIdle(std::string_view name) {
    defaulIdle_ = name;
}

void BattleActor::onHurt() {
    if (Node* display = getDisplayNode()) {
        const bool killingBlow = Game.battleCom && Game.battleCom->getIsLastAtk();
        // The normal branch sets the scale back to 1, so a slowed clip does not carry over into
        // the next hit.
        display->setTimeScale(killingBlow ? BatSpeed::SpeedKillSlow : 1);
        if (killingBlow) {
            // No clip to return to is given here, so the figure does not go back to idle after the
            // killing blow.
            changeAnimation("hurt", false, {}, true);
        } else {
            changeAnimation("hurt", false, defaulIdle_, true);
        }
    }
    setBrightColor(kWhiteFlash);
    // The offsets add up to nothing: x goes to +36, 0, -36 and back to 0 in 0.4 seconds. As the
    // moves are relative, a shake that starts during another still leaves the figure where it
    // stood.
    runSeq({act::moveBy(kHurtShakeTime, {kHurtShake, 0}), act::moveBy(kHurtShakeTime, {-kHurtShake, 0}),
            act::moveBy(kHurtShakeTime, {-kHurtShake, 0}), act::moveBy(kHurtShakeTime, {kHurtShake, 0})});
}

void BattleActor::onAttack(int modelId) {
    std::string_view swing = "attack";
    if (modelId == kTwoSwingModel) swing = service<Random>().chance(0.5) ? "attack1" : "attack2";
    changeAnimation(swing, false, defaulIdle_, true);
}

void BattleActor::onIdle() {
    if (Node* display = getDisplayNode()) display->setTimeScale(1);
    changeAnimation(defaulIdle_, true, {}, true);
}

void BattleActor::setNihility(bool on, double seconds) {
    if (on) doActOpacity(seconds, kHalfOpacity);
}

void BattleActor::onAppear(EBatSide side) {
    const bool nihil = Game.battleCom->checkIsInState(side, int(EBatBuffState::Nihility));
    const bool frozen = Game.battleCom->checkIsInState(side, int(EBatBuffState::Freeze));
    const double t = 10 * kFrame;
    // The motion ends at the position held on entry, so the figure must be placed before this
    // call.
    const Vec2 home = getPosition();
    if (frozen) {
        // A frozen figure stands still at once: a paused actor would never finish its coming on.
        setScale(1);
        setOpacity(nihil ? kHalfOpacity : 255);
        setFreeze(true);
        return;
    }
    setScale(0.5);
    if (nihil) {
        setNihility(true, t);
    } else {
        doActOpacity(t, 255);
    }
    // Resumes a figure that was left frozen and clears its ice before the motion starts; a paused
    // one would not move.
    setFreeze(false);
    setPosition(home.x, home.y - kAppearLow);
    // From a home at y = 200 the figure starts at 100, shoots up to 355 while growing to full
    // size, drops to 200, hops to 210 and settles at 200. That takes 10 + 5 + 2 + 2 = 19 frames,
    // about 0.63 seconds.
    runSeq({act::spawn({act::scaleTo(t, 1), act::moveTo(t, {home.x, home.y + kAppearHigh}, ease::quintOut)}),
            act::moveTo(5 * kFrame, home), act::moveTo(2 * kFrame, {home.x, home.y + kAppearBounce}),
            act::moveTo(2 * kFrame, home)});
}

void BattleActor::onDisappear(Task then, bool remove) {
    if (Node* display = getDisplayNode()) display->setOpacity(255);
    doActOpacity(BatActorVar::DisappearTime, 0);
    // Shrinking takes as long as the fade, so the callback comes when both are over.
    runSeq({act::scaleTo(BatActorVar::DisappearTime, 0.5),
            act::call({this, [this, then, remove] {
                           then();
                           // Undoes the shrinking, so that a figure which stays can be shown again
                           // at its full size.
                           setScale(1);
                           const Ref<Spine> out = Spine::create("head_out", {.isLoop = false});
                           addChild(out);
                           if (Game.battleCom) Game.battleCom->setNodeScheduler(out.get(), true);
                           out->playAnimationOnce("animation", true);
                           if (remove) removeFromParent();
                       }})});
}

void BattleActor::onDie() {
    doActOpacity(kDieFade, 0);
    if (Node* display = getDisplayNode()) {
        const Ref<Spine> death = Spine::create("die", {.ani = "animation", .isLoop = false});
        display->addChild(death);
        if (Game.battleCom) Game.battleCom->setNodeScheduler(death.get(), true);
        death->playAnimationOnce("animation", true);
    }
    // The fight finishes in real time, whatever the battle clock does meanwhile.
    if (Node* scene = Game.getNowScenceObj()) {
        // The wait belongs to the scene, not to this figure, and outlasts the fade of 0.3 seconds.
        // The controller is looked up again when it ends, since the fight may have been left by
        // then.
        scene->doSthDelay({scene,
                           [] {
                               if (Game.battleCom) Game.battleCom->onGameFinish();
                           }},
                          kFinishDelay);
    }
}

void BattleActor::setPosFromEditor(Vec2 position) {
    // The conversion needs the parent's space, so a figure must be added before it is placed;
    // without a parent the call does nothing.
    Node* parent = getParent();
    if (!parent) return;
    // Moves the design's middle to the screen's: with `cy()` at 640, a y of 568 becomes 640. The x
    // is taken as it is.
    position.y += display::cy() - kDesignHalfHeight;
    setPosition(parent->convertToNodeSpace(position));
}

void BattleActor::doActBright(double seconds, double brightness) {
    (void)seconds;
    endBright_ = brightness;
    shader().setUniformFloat("u_brightness", brightness);
}

void BattleActor::doActScale(double seconds, double scale) {
    // Works on the display node, so it does not disturb the node's own scale, which appearing and
    // disappearing animate.
    if (Node* display = getDisplayNode()) display->runAction(act::scaleTo(seconds, scale));
}

void BattleActor::doActRotate(double seconds, double degrees) {
    if (Node* display = getDisplayNode()) display->runAction(act::rotateTo(seconds, degrees));
}

void BattleActor::setFlip(bool on) {
    if (Node* display = getDisplayNode()) {
        // Starting from absolute values makes the call repeatable: 0.8 becomes -0.8, stays -0.8
        // when flipped again, and returns to 0.8 when turned off.
        const double x = std::abs(display->getScaleX()), y = std::abs(display->getScaleY());
        display->setScale(on ? -x : x, on ? -y : y);
    }
}

void BattleActor::setLvSeEnable(bool on) {
    if (auto* skeleton = dynamic_cast<SkeletonNode*>(getDisplayNode())) {
        if (on) skeleton->setAdditive(true);
    }
}

void BattleActor::setFreeze(bool on) {
    setFreeze(*this, on);
}

void BattleActor::setFreeze(Node& figure, bool on) {
    auto* actor = dynamic_cast<Actor*>(&figure);
    if (on) {
        if (actor) actor->setFreezeColorShader(kFreezeColor);
        const BatBuffBodyAni* body = BATBuffBodyAni(kFrozenBody);
        const std::string name = std::string(kBodyName) + std::to_string(kFrozenBody);
        // Freezing a frozen figure replaces its ice instead of adding a second one.
        figure.removeChildByName(name);
        const Ref<Spine> ice = Spine::create(kBodyEffect, {.ani = std::string(body->animation)});
        ice->setName(name);
        // `height` is a share of the figure's own height: 0.5 on a figure 200 high puts the ice at
        // y = 100.
        ice->setPosition(figure.getContentWidth() / 2, figure.getContentHeight() * body->height);
        figure.addChild(ice, body->zOrder);
        figure.pause();
        return;
    }
    if (actor) actor->setFreezeColorShader();
    // Clears all three body effects, not just the frozen one.
    for (int number = 1; number <= 3; ++number)
        figure.removeChildByName(std::string(kBodyName) + std::to_string(number));
    figure.resume();
}

void BattleActor::playDodge(EBatSide side, double seconds) {
    // Set before the check below, which is how a second dodge extends the first without moving the
    // figure further away.
    dodgeTime_ = seconds;
    Node* display = getDisplayNode();
    if (actDodgeRev_ || !display) return;
    // Read before the move starts, so that the way back returns to the true scale and not to the
    // reduced one.
    const double s = display->getScale();
    const Vec2 away = side == EBatSide::ME ? kDodgeMine : kDodgeEnemy;
    display->runAction(act::spawn(
        {act::moveBy(kDodgeMoveTime, away, ease::in(kDodgeEase)), act::scaleTo(kDodgeMoveTime, kDodgeScale * s)}));
    // The prepared way back doubles as the mark that the figure is away; `isDodging` and `tick`
    // both go by it.
    actDodgeRev_ =
        act::spawn({act::moveBy(kDodgeMoveTime, -away, ease::in(kDodgeEase)), act::scaleTo(kDodgeMoveTime, s)});
}

void BattleActor::playRedodge() {
    if (!actDodgeRev_) return;
    if (Node* display = getDisplayNode()) display->runAction(actDodgeRev_);
    // Cleared even when the display is gone, or no later dodge could start.
    actDodgeRev_ = nullptr;
}

void BattleActor::onEnter() {
    Actor::onEnter();
    if (!Game.battleCom) return;
    Clock& clock = Game.battleCom->getScheduler();
    // Drops a timer left from an earlier entry; two at once would use up `dodgeTime_` twice as
    // fast.
    clock.unschedule(schedulerEntry_);
    schedulerEntry_ = clock.schedule({this, [this](double dt) { tick(dt); }}, kTickInterval);
}

void BattleActor::onExit() {
    if (Game.battleCom) Game.battleCom->getScheduler().unschedule(schedulerEntry_);
    Actor::onExit();
}

void BattleActor::tick(double dt) {
    if (isBrighting()) updateBright();
    if (isChangeWhite()) changeWhite();
    if (!actDodgeRev_) return;
    // Counts battle time, so the length of a dodge follows the battle clock. The default 0.6
    // seconds run out after about six ticks.
    dodgeTime_ -= dt;
    if (dodgeTime_ <= 0) playRedodge();
}
