/*
 * Turns a hit of the battle into a floating number on the struck side. onHurt picks a place and
 * passes the amount to hpEffect, which takes a number node from the pool, fills the panel for the
 * damage type and starts a float; the float's last action puts the node back. Each path that takes
 * a node must therefore end in giveBack, or the pool has to make new clones. Positions from
 * getRandomPos share one height cursor, so hits on either side move it. Damage also flashes the
 * screen edges and checks for the end of the battle.
 */
#include "ui/battle/BattleHurtShow.h"

#include <cmath>

#include "Game.h"
#include "config/BaseAttendantConfig.h"
#include "config/BuffConfig.h"
#include "config/SkillConfig.h"
#include "config/SkillShowConfig.h"
#include "engine/action/Actions.h"
#include "engine/core/Random.h"
#include "engine/core/Services.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/TextBMFont.h"
#include "types/BattleType.h"
#include "types/BattleUtil.h"
#include "ui/battle/BattleActor.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleView.h"
#include "ui/battle/BattleViewCardSlot.h"
#include "ui/common/uiext.h"
#include "util/effect_utils/effects/NodeAction.h"
#include "util/sound_util.h"

namespace {

constexpr std::string_view kCritFont = "uires/fonts/fnt_all/numhpcritical2.fnt";
constexpr std::string_view kHurtFont = "uires/fonts/fnt_all/numhphurt1.fnt";
/// Restrain 1 and 2 of a hit's parameters.
constexpr std::string_view kRestrainBadge[] = {"uires/fonts/word/font_zd2.png", "uires/fonts/word/font_zd1.png"};
constexpr std::string_view kPanels[] = {"Panel_hurt", "Panel_add", "Panel_absorb", "Panel_block", "Panel_dodge"};

// With kRiseRate this sets how long a number on the own side takes to rise: (target y + 200) / 400
// of a base time, so a target at y 200 takes the whole of it and one at y 0 takes half.
constexpr double kRiseFrom = 200;
constexpr double kRiseRate = 400;
constexpr double kNudge = 10;
constexpr double kNudgeTime = 0.05;
constexpr double kHold = 0.35;
constexpr double kOutTime = 0.3;
constexpr double kOutRise = 30;
constexpr double kAbsorbRise = 200;
constexpr double kAbsorbTime = 1;
constexpr Color kRed{255, 0, 0};
constexpr Color kPale{200, 200, 200};
constexpr Color kWhite{255, 255, 255};
constexpr double kEdgeIn = 0.2;
constexpr double kEdgeOut = 0.15;

/// Floored, so that a point left of or below the area comes back in from the other side.
double wrap(double value, double size) {
    // With size 200, -30 becomes -30 - 200 * -1 = 170 and 450 becomes 450 - 200 * 2 = 50. A size
    // of zero or less gives 0, which avoids the division by zero.
    return size > 0 ? value - size * std::floor(value / size) : 0;
}

// Anchors the word by its right middle, so it ends at x and extends to the left, away from the
// number.
void besideNumber(Node& word, double x) {
    word.align({1, 0.5}, {x, 0});
    word.show();
}

// The two moves cancel out, so the number is back in its place for the hold that follows.
Ref<Action> nudge() {
    return act::sequence({act::moveBy(kNudgeTime, {kNudge, 0}), act::moveBy(kNudgeTime, {-kNudge, 0})});
}

Ref<Action> riseAway() {
    return act::spawn({act::fadeOut(kOutTime), act::moveBy(kOutTime, {0, kOutRise})});
}

}  // namespace

BattleHurtShow::BattleHurtShow(BattleView& view) : view_(view) {}

void BattleHurtShow::fillPool() {
    // The test is on the nodes made, not on those waiting: with all 8 in the air the pool is empty
    // but made_ is 8, so a second call adds none.
    if (made_ > 0) return;
    Node& model = view_.widget("temp_hp_txt");
    for (; made_ < size_t(kPoolSize); ++made_) pool_.push_back(model.deepClone<Node>());
}

// Takes from the back, so the node given back last is reused first. When all are out it clones one
// more, which joins the pool on its return; the pool thus grows to the most numbers shown at once
// and does not shrink.
Ref<Node> BattleHurtShow::takeNumber() {
    fillPool();
    if (pool_.empty()) {
        pool_.push_back(view_.widget("temp_hp_txt").deepClone<Node>());
        ++made_;
    }
    Ref<Node> number = pool_.back();
    pool_.pop_back();
    // A used node may come back faded out and with its last panel open, so opacity, scale, colour
    // and panels are reset here. The position is left to hpEffect.
    number->stopAllActions();
    number->setOpacity(255);
    number->setScale(1);
    number->setColor(kWhite);
    for (const std::string_view panel : kPanels) {
        if (Node* part = number->find<Node>(panel)) part->hide();
    }
    if (Node* badge = number->find<Node>("img_retraint")) badge->hide();
    return number;
}

void BattleHurtShow::giveBack(const Ref<Node>& number) {
    number->removeFromParent();
    pool_.push_back(number);
}

// The closure holds its own Ref, so giveBack has a counted handle to store after the node has left
// its parent.
Task BattleHurtShow::returning(const Ref<Node>& number) {
    return {number.get(), [this, number] { giveBack(number); }};
}

void BattleHurtShow::onSelfHurt(const Value& act, const rec_bat_hit* hit) {
    onHurt(EBatSide::ME, act, hit);
}

void BattleHurtShow::onEnemyHurt(const Value& act, const rec_bat_hit* hit) {
    onHurt(EBatSide::ENEMY, act, hit);
}

void BattleHurtShow::onHurt(EBatSide side, const Value& act, const rec_bat_hit* hit) {
    if (!hit) return;
    Node& area = view_.sideWidget(side, "Panel_hpeffc");
    const Size size = area.getContentSize();
    // Asked for even when the strike point replaces it below, so the height cursor moves on with
    // each hit.
    Vec2 at = getRandomPos(size);
    if (hit->damage_type == int(EBatDamageType::HURT_HP)) {
        // Damage to HP lands where the act strikes, if seekEdPos finds a point; other types keep
        // the random place. On the own side the point is wrapped into the area, on the enemy side
        // it is used as it falls.
        if (const std::optional<Vec2> point = SkillAction::seekEdPos(act)) {
            at = area.convertToNodeSpace(*point);
            if (side == EBatSide::ME) at = {wrap(at.x, size.width), wrap(at.y, size.height)};
        }
    }
    HurtExtraInfo extra{.damage_res = hit->damage_res, .param = hit->param};
    hpEffect(batSideOf(hit->damage_part), double(hit->damage), hit->damage_type, at, extra);
    if (isDodgeResult(hit->damage_res)) {
        if (BattleActor* lead = view_.getShowPlayer(side)) lead->playDodge(side);
    }
    // The absorbed part is shown as a second number. The call above has already run with no skill
    // id in extra, so the id set here affects the absorb icon alone. The second getRandomPos call
    // places it one step above the first random height, unless the cursor starts over.
    if (hit->absorb > 0) {
        extra.dmgSkillId = Game.battleCom->getCurrentSkillId();
        // On the own side an area 600 wide gives x from 60 to 500; the enemy side keeps the
        // default margins, here 100 to 500.
        const RandomPosEdges edges =
            side == EBatSide::ME ? RandomPosEdges{size.width / 10, size.width / 1.2} : RandomPosEdges{};
        hpEffect(batSideOf(hit->damage_part), double(hit->absorb), int(EBatDamageType::ABSORB_HP),
                 getRandomPos(size, edges), extra);
    }
}

// The node is taken after the area is known to exist, so a missing area uses up no number. From
// there each case ends in a float, which returns the node by itself, or in giveBack for a type
// with no display.
void BattleHurtShow::hpEffect(EBatSide side, double amount, int damageType, Vec2 position, const HurtExtraInfo& extra) {
    Node* area = view_.findSideWidget(side, "Panel_hpeffc");
    if (!area) return;
    const Ref<Node> number = takeNumber();
    area->addChild(number);
    // Numbers keep real time, whatever the speed of the fight.
    number->restoreDefaultScheduler();
    number->setPosition(position);
    const bool mine = side == EBatSide::ME;
    switch (EBatDamageType(damageType)) {
        case EBatDamageType::ADD_HP:
            number->at<Node>("Panel_add").show();
            number->at<Text>("Panel_add/txt").setString(formatText("+%s", amount));
            return mine ? selfCureFloat(number) : enemyFloat(number);
        case EBatDamageType::HURT_HP:
            showHurt(*number, amount, extra);
            playScreenHurtEff(side);
            mine ? selfHurtFloat(number) : enemyFloat(number);
            return checkFinish(side);
        case EBatDamageType::ABSORB_HP: showAbsorb(*number, amount, extra); return absorbFloat(number);
        default: return giveBack(number);
    }
}

void BattleHurtShow::showHurt(Node& number, double amount, const HurtExtraInfo& extra) {
    Node& panel = number.at<Node>("Panel_hurt");
    panel.show();
    auto& text = panel.at<TextBMFont>("txt");
    // Font and text are set before any width is read, because the badge and the words below are
    // placed by the measured number.
    text.setFntFile(isCritResult(extra.damage_res) ? kCritFont : kHurtFont);
    text.setString(formatText("-%s", amount));
    const std::map<std::string, std::string> params = paramSplit(extra.param);
    const auto restrain = params.find("retraint");
    // The parameter is compared as text. Other values, or none, leave the badge hidden as
    // takeNumber set it.
    if (restrain != params.end() && (restrain->second == "1" || restrain->second == "2")) {
        auto& badge = text.at<ImageView>("img_retraint");
        badge.loadTexture(kRestrainBadge[restrain->second == "1" ? 0 : 1]);
        // Right after the number.
        badge.align({0, 0.5}, {text.getContentWidth(), text.getContentHeight() / 2});
        badge.show();
    }
    // The words of a block or a dodge stand before the number.
    const double before = -text.getContentWidth() / 2;
    if (isBlockResult(extra.damage_res)) besideNumber(number.at<Node>("Panel_block"), before);
    if (extra.damage_res == int(EDamageResult::DODGE)) besideNumber(number.at<Node>("Panel_dodge"), before);
}

void BattleHurtShow::showAbsorb(Node& number, double amount, const HurtExtraInfo& extra) {
    // The physical icon stands when neither id finds a row. The buff is looked up after the skill,
    // so it wins when both are given.
    int kind = int(EBatDmgHurtType::PHYSIC);
    if (extra.dmgSkillId) {
        if (const SkillRow* skill = SkillConfig.find(*extra.dmgSkillId)) kind = skill->damage_type;
    }
    if (extra.dmgBuffId) {
        if (const BuffRow* buff = BuffConfig.find(*extra.dmgBuffId)) kind = buff->damage_type;
    }
    Node& panel = number.at<Node>("Panel_absorb");
    panel.show();
    panel.at<ImageView>("img").loadTexture(BatDmgHurtTypeImgPath(EBatDmgHurtType(kind)));
    panel.at<Text>("txt").setString(formatText("%s", amount));
}

// Asks about the side that was just damaged. Before the last round a death is left alone here.
void BattleHurtShow::checkFinish(EBatSide side) {
    BattleCom& battle = *Game.battleCom;
    if (!battle.checkIsLastRnd()) return;
    const bool dead = side == EBatSide::ME ? battle.checkSelfIsDie() : battle.checkEnemyIsDie();
    if (dead) battle.preFinish();
}

// ---- Floats

void BattleHurtShow::enemyFloat(const Ref<Node>& number) {
    if (BattleActor* lead = view_.getShowPlayer(EBatSide::ENEMY)) lead->onHurt();
    // Appears in place, shrinking from 1.2 to 1 as it fades in. The whole float lasts 0.2 + 0.1 +
    // 0.35 + 0.3 = 0.95 seconds.
    number->setOpacity(0);
    number->setScale(1.2);
    number->runSeq({act::spawn({act::fadeIn(0.2), act::scaleTo(0.2, 1)}), nudge(), act::delay(kHold), riseAway(),
                    act::call(returning(number))});
}

void BattleHurtShow::selfHurtFloat(const Ref<Node>& number) {
    if (BattleActor* lead = view_.getShowPlayer(EBatSide::ME)) lead->onHurt();
    const Vec2 target = number->getPosition();
    number->setScale(0.5);
    number->setColor(kRed);
    number->setPosition(target.x, -kRiseFrom);
    const double rise = (target.y + kRiseFrom) / kRiseRate * 0.3;
    number->runSeq({act::spawn({act::scaleTo(0.3, 1.2), act::tintTo(0.3, kPale), act::moveTo(rise, target)}),
                    act::spawn({act::scaleTo(0.1, 1), act::tintTo(0.1, kWhite)}), nudge(), act::delay(kHold),
                    riseAway(), act::call(returning(number))});
}

// Same path as the number of a hit, but with a base of 0.25 seconds: a target at y 100 is reached
// in 0.1875. The scale overshoots to 1.2 before settling at 1.
void BattleHurtShow::selfCureFloat(const Ref<Node>& number) {
    const Vec2 target = number->getPosition();
    number->setScale(0.1);
    number->setPosition(target.x, -kRiseFrom);
    const double rise = (target.y + kRiseFrom) / kRiseRate * 0.25;
    number->runSeq({act::spawn({act::scaleTo(0.25, 1.2), act::moveTo(rise, target)}),
                    act::spawn({act::tintTo(0.1, kWhite), act::scaleTo(0.3, 1)}), nudge(), act::delay(kHold),
                    riseAway(), act::call(returning(number))});
}

// There is no fade at the end; the number vanishes when giveBack removes it.
void BattleHurtShow::absorbFloat(const Ref<Node>& number) {
    number->runSeq({act::moveBy(kAbsorbTime, {0, kAbsorbRise}), act::call(returning(number))});
}

// ---- Positions

Vec2 BattleHurtShow::getRandomPos(Size area, RandomPosEdges edges) {
    const double left = edges.leftEdge.value_or(kRandPosEdge);
    const double right = edges.rightEdge.value_or(area.width - kRandPosEdge);
    // An area too narrow for its margins falls back to the left edge: at width 150 the bounds are
    // 100 and 50, so x is 100.
    const double x = right > left ? service<Random>().real(left, right) : left;
    lastRandPosY_ += kRandPosStep;
    // At height 100 the heights run 30, 60, 90, 0, 30 and so on.
    if (lastRandPosY_ > area.height) lastRandPosY_ = 0;
    return {x, lastRandPosY_};
}

// Leaves the height cursor alone, so calls here do not disturb the climb of getRandomPos.
Vec2 BattleHurtShow::getRandomPosInRect(Size area) {
    Random& random = service<Random>();
    return {random.real(0, area.width), random.real(0, area.height)};
}

// ---- Edges, shakes and death

void BattleHurtShow::playScreenHurtEff(EBatSide side) {
    if (side != EBatSide::ME) return;
    for (const std::string_view key : {"hurtImgL", "hurtImgR"}) {
        Node* edge = view_.findWidget(key);
        if (!edge) continue;
        edge->restoreDefaultScheduler();
        // A second hit during a flash restarts it from the present opacity instead of adding a
        // fade to the running one.
        edge->stopAllActions();
        edge->show();
        edge->runSeq({act::fadeTo(kEdgeIn, 255), act::fadeTo(kEdgeOut, 0)});
    }
}

void BattleHurtShow::shake() {
    make<NodeAction>(view_, CannedAction{ActionType::Shake, ShakeParam{.count = 9, .range = 6, .dur = 0.3}})->run();
}

void BattleHurtShow::bigShake(bool value) {
    if (!value) return;
    make<NodeAction>(view_, CannedAction{ActionType::Shake_LR, ShakeParam{.count = 9, .range = 30, .dur = 0.5}})->run();
}

// The lead, the slots and the lines are each skipped when absent, so a side with empty slots can
// still die. The gold line of a card is faded on its own, beside the slot, over the same time.
void BattleHurtShow::onPlayerDie(EBatSide side) {
    if (BattleActor* lead = view_.getShowPlayer(side)) lead->onDie();
    Game.battleCom->onDie(side);
    for (const BattleView::CardEntry& card : view_.cards(side)) {
        Node* slot = card.headNode.get();
        if (!slot) continue;
        slot->runAction(act::fadeTo(BatActorVar::DisappearTime, 0));
        if (BattleViewCardSlot* data = BattleViewCardSlot::of(*slot)) {
            if (Node* gold = data->wSpineLineYellow.get()) gold->runAction(act::fadeTo(BatActorVar::DisappearTime, 0));
        }
    }
    if (Node* blue = view_.findSideWidget(side, "_cardLineBlue"))
        blue->runAction(act::fadeTo(BatActorVar::DisappearTime, 0));
    const int model = Game.battleCom->getBattleDB().getPlayerShow(side);
    const BaseAttendantRow* row = BaseAttendantConfig.find(model);
    // 0 stands for no sound; another id names the file, so 12 plays sound/12.mp3.
    if (row && row->sound_die != 0) common_util::playSound(formatText("sound/%s.mp3", row->sound_die));
}
