/*
 * Turns menu presses into calls on the battle controller, then sets the button images to match. A
 * speed has two separate parts, the running time scale and the saved choice: initSpeed starts from
 * the saved one, while onClickSpeed steps on from the running one. The first-recharge button keeps
 * its actor and its last red state between calls, so a repeated update restarts the animation only
 * when that state changes.
 */
#include "Game.h"
#include "engine/widget/Widget.h"
#include "types/BattleUtil.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleView.h"
#include "ui/common/Actor.h"
#include "ui/common/Spine.h"
#include "ui/common/decorator.h"
#include "ui/recharge/RechargeCom.h"
#include "util/sound_util.h"

// The battle screen's menu: the speed button with its saved choice, the skip button, the quit button of the ready
// panel, the first-recharge button and the pointer that shows where to skip.

namespace {

constexpr const char* kSkipPointer = "PASS_BATTLE_GUIDE";
constexpr double kSkipPointerScale = 0.75;

/// Speeds compare at two decimals, as the controller reports them.
bool sameSpeed(double a, double b) {
    // The margin is half a hundredth: 1.504 counts as 1.5, while 1.51 does not.
    return std::abs(a - b) < 0.005;
}

}  // namespace

// True enables the buttons and false disables them, whatever the name suggests. Children that are
// not Widgets are passed over.
void BattleView::setPanelMenuDark(bool enabled) {
    for (const Ref<Node>& child : widget("Panel_btns").getChildren()) {
        if (auto* button = dynamic_cast<Widget*>(child.get())) button->changeEnabled(enabled);
    }
}

void BattleView::setSpeedImages(int shown) {
    for (int i = 1; i <= 3; ++i) widget(formatText("imgSpeed_%s", i)).setVisible(i == shown);
    widget("speedHLImg").setVisible(shown != 1);
    widget("speedNormalImg").setVisible(shown == 1);
}

// With nothing saved, SpeedUp becomes the saved choice and then goes through the same permission
// check as a stored one. On a refusal normal speed is saved in its place, so the next start no
// longer asks for the refused speed.
void BattleView::initSpeed() {
    BattleCom& battle = *Game.battleCom;
    std::optional<double> saved = battle.getSavedSpeed();
    if (!saved) {
        battle.saveSpeed(BatSpeed::SpeedUp);
        saved = BatSpeed::SpeedUp;
    }
    if (*saved <= BatSpeed::SpeedOri + 0.005) return speedNormal();
    for (double speed : {BatSpeed::SpeedUp, BatSpeed::SpeedThree}) {
        if (!sameSpeed(*saved, speed)) continue;
        if (battle.checkCanSpeedUp(speed, false)) {
            battle.saveSpeed(speed);
            return speed == BatSpeed::SpeedUp ? speedUp() : speedThree();
        }
        battle.saveSpeed(BatSpeed::SpeedOri);
        return speedNormal();
    }
}

// Steps from normal to SpeedUp, to SpeedThree and back to normal; a running speed outside these
// three also goes to normal.
void BattleView::onClickSpeed() {
    BattleCom& battle = *Game.battleCom;
    const double current = battle.getCurrentSpeed();
    const auto backToNormal = [this, &battle] {
        battle.saveSpeed(BatSpeed::SpeedOri);
        speedNormal();
    };
    if (sameSpeed(current, BatSpeed::SpeedOri)) {
        return battle.checkCanSpeedUp(BatSpeed::SpeedUp, true) ? speedUp() : backToNormal();
    }
    if (sameSpeed(current, BatSpeed::SpeedUp)) {
        if (battle.checkCanSpeedUp(BatSpeed::SpeedThree, true)) return speedThree();
        // The controller shows the tip on every other refusal; between them the press goes back to normal.
        if (!battle.getSpeedThreeTipShowed()) backToNormal();
        return;
    }
    backToNormal();
}

// Leaves the saved choice alone, so a caller that means normal as the player's choice saves
// SpeedOri itself, as backToNormal does.
void BattleView::speedNormal() {
    Game.battleCom->setTimeScale(BatSpeed::SpeedOri);
    setSpeedImages(1);
}

// While getAlwaysSpeedUp holds, the speed takes effect without overwriting the saved choice;
// speedThree keeps the same rule.
void BattleView::speedUp() {
    BattleCom& battle = *Game.battleCom;
    battle.setTimeScale(BatSpeed::SpeedUp);
    if (!battle.getAlwaysSpeedUp()) battle.saveSpeed(BatSpeed::SpeedUp);
    setSpeedImages(2);
}

void BattleView::speedThree() {
    BattleCom& battle = *Game.battleCom;
    battle.setTimeScale(BatSpeed::SpeedThree);
    if (!battle.getAlwaysSpeedUp()) battle.saveSpeed(BatSpeed::SpeedThree);
    setSpeedImages(3);
}

// Changes neither the saved choice nor the images, so the button goes on showing the speed set
// before.
void BattleView::speedSlow() {
    Game.battleCom->setTimeScale(BatSpeed::SpeedSlow);
}

void BattleView::onTiaoGuo() {
    BattleCom& battle = *Game.battleCom;
    if (!battle.checkCanTiaoguo(true)) return;
    common_util::playSoundByConfig("all>click");
    resumeGuideUpdate();
    battle.battleEnd(0);
}

void BattleView::onQuit() {
    Game.battleCom->exitBat();
    destroy();
}

void BattleView::updateFirstRcgBtn() {
    Node& button = widget("panFirstRcg");
    RechargeCom& recharge = *Game.rcgCom;
    if (!recharge.isOpenFrcgSys() || recharge.getCanGetAwardDay() == -1 ||
        (recharge.isFirstAwardGot(1, 1) && recharge.isFirstAwardGot(2, 1))) {
        button.hide();
        return;
    }
    if (!firstRcgActor_) {
        const Ref<Actor> actor = Actor::create("new_first_rcg");
        actor->setPosition(0, 0);
        button.at("panSpine").addChild(actor);
        actor->randomPlayAnimation({"animation1", "animation2"});
        decorator::setBtnSpineClickHandle(button, *actor, {this, [this] { onClickFistRcg(); }});
        firstRcgActor_ = actor.get();
    }
    button.show();
    const bool red = recharge.getRedNum() > 0 || recharge.getFRcgRed();
    // An empty optional equals neither true nor false, so the first pass gets beyond this test and
    // picks an animation. Once false is stored, another false returns here and the running
    // animation plays on.
    if (lastFcgRed_ == red) return;
    lastFcgRed_ = red;
    auto& actor = firstRcgActor_->as<Actor>();
    actor.randomPlayAnimation(red ? Animated::Names{"animation2-1", "animation2-2"}
                                  : Animated::Names{"animation1-1", "animation1-2"});
}

void BattleView::onClickFistRcg() {
    Game.rcgCom->openFrcgView();
}

void BattleView::playSkipBattleGuide() {
    Node& skip = widget("btnTiaoGuo");
    if (skip.getChildByName(kSkipPointer)) return;
    const Ref<Spine> pointer = Spine::create("zhiyin", {.ani = "animation"});
    pointer->setName(kSkipPointer);
    pointer->setScale(kSkipPointerScale);
    skip.addChild(pointer);
    // Centring works against the parent, so it comes after addChild.
    pointer->fixParentCenterPos();
}
