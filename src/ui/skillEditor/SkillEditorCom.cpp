/*
 * Runs an endless preview loop over the battle scene: playSkill starts the skill, onSkillFinish
 * clears up after it, and nextRepetition reads the settings again, applies what changed and calls
 * playSkill once more. The settings live in battleCom and are reached through info(), while
 * previous_ keeps the reading before, for comparison. The view is held weakly, and a step that
 * finds it gone returns without scheduling the next, which ends the loop.
 */
#include "ui/skillEditor/SkillEditorCom.h"

#include "Game.h"
#include "types/BattleType.h"
#include "ui/battle/BattleActor.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleHurtShow.h"
#include "ui/battle/BattleView.h"

GAME_MODULE(SkillEditorCom)

namespace {

/// A model id, written as a number or as digits; 0 for anything else.
int modelIdOf(const Value& value) {
    return value.asInt(0);
}

}  // namespace

// Looks the settings up in battleCom on each call, so the result follows the latest refresh. A
// caller that needs the older reading has to put it in previous_ before refreshing.
const Value& SkillEditorCom::info() const {
    return Game.battleCom->getSkillEditorData()["battle_info"];
}

// Anything but "e", an empty text included, counts as the own side.
EBatSide SkillEditorCom::attackerSide() const {
    return info()["ES_acker"].text() == "e" ? EBatSide::ENEMY : EBatSide::ME;
}

// The settings and the card lines are prepared before createView runs, and initRef comes after it
// because it fetches the view from battleCom.
void SkillEditorCom::skillEditorOnStart(Task createView) {
    Game.battleCom->refreshSkillEditorData();
    previous_ = info();
    repetitions_ = 0;
    Game.battleDB->initCardLineInfo();
    createView();
    initRef();
    // Timed on the battle scene's own view: the scene that runs now is the one being left.
    BattleView* shown = view_.get();
    if (!shown) return;
    shown->doSthDelay({this,
                       [this] {
                           BattleView* view = view_.get();
                           if (!view) return;
                           view->onFinishShowPlayer();
                           Game.battleCom->setGameFinish(false);
                           view->onLoadingFinish();
                           playSkill();
                       }},
                      kStartDelay);
}

void SkillEditorCom::initRef() {
    model_ = Game.battleDB.get();
    BattleView* view = Game.battleCom->getBattleView();
    view_ = view;
}

void SkillEditorCom::battlePrepare() {
    if (BattleView* view = view_.get()) {
        view->doSthDelay({this, [] { Game.battleCom->refreshSkillEditorData(); }}, kPrepareDelay);
    }
}

// Only the figure's id is read here; a value that is not a number gives 0.
int SkillEditorCom::getRoleRes(EBatSide side) const {
    return modelIdOf(info()[side == EBatSide::ME ? "ES_my_role" : "ES_emy_role_1"]);
}

void SkillEditorCom::onDamage(const Value& hurt, EBatSide attackerSide) {
    BattleView* view = view_.get();
    if (!view) return;
    // An enemy's attack hurts the own side, and the other way round.
    const EBatSide hurtSide = attackerSide == EBatSide::ENEMY ? EBatSide::ME : EBatSide::ENEMY;
    if (hurtSide == EBatSide::ME) {
        view->hurtShow().onSelfHurt(hurt, nullptr);
    } else {
        view->hurtShow().onEnemyHurt(hurt, nullptr);
    }
    // The hurt display above does not depend on the figure: a side without one still shows its
    // hit.
    if (BattleActor* figure = view->getShowPlayer(hurtSide)) figure->onHurt();
}

// Counts a repetition when it starts, not when it ends, so the count is already 1 while the first
// skill plays.
void SkillEditorCom::playSkill() {
    ++repetitions_;
    Game.battleCom->doSkill(0, attackerSide(), {this, &SkillEditorCom::onSkillFinish});
}

void SkillEditorCom::onSkillFinish() {
    BattleView* view = view_.get();
    if (!view) return;
    const EBatSide side = attackerSide();
    view->cardBack(side);
    // The main role may be missing or of another class; the cast then gives null and the step is
    // skipped.
    if (auto* role = dynamic_cast<BattleActor*>(view->getMainRoleSpine(side))) role->onDisappear({}, true);
    view->doSthDelay({this, [this] { nextRepetition(); }}, kRepeatDelay);
}

void SkillEditorCom::nextRepetition() {
    BattleView* view = view_.get();
    if (!view) return;
    // Taken before the refresh; afterwards both sides of the comparisons below would hold the new
    // reading.
    previous_ = info();
    Game.battleCom->refreshSkillEditorData();
    const Value& now = info();
    const std::string scene = now["ES_scene_id"].toString();
    // An empty scene id leaves the current background; "12" would load battle/bg/12.png.
    if (!scene.empty()) view->setBackground("battle/bg/" + scene + ".png");

    // The boss flag as written; the ids as numbers.
    const bool boss = now["ES_is_boss"].asInt(0) == 1;
    // Compared as text, so going from "0" to "2" counts as a change although neither means a boss.
    const bool flagChanged = now["ES_is_boss"].toString() != previous_["ES_is_boss"].toString();
    // The new flag picks the key, and both readings are compared under it. With the flag at 1 and
    // ES_emy_role_1 going from 101 to 102, the figure is reloaded with 102.
    const char* key = boss ? "ES_emy_role_1" : "ES_emy_lead";
    if (flagChanged || modelIdOf(now[key]) != modelIdOf(previous_[key])) reloadEnemyFigure(modelIdOf(now[key]));

    // The call returns how long the card's flight takes, and the skill waits that long.
    const double flight = view->cardFlyOut_test(attackerSide());
    view->doSthDelay({this, [this] { playSkill(); }}, flight);
}

void SkillEditorCom::reloadEnemyFigure(int modelId) {
    if (BattleView* view = view_.get()) view->setEnemyFigure(modelId);
}
