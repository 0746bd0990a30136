/*
 * Runs the card side of an attack: cardFlyOut finds the attacker's slot, goFight lights it and
 * sends it to the stage, and cardBack restores it and lights the next. The tag of the card that is
 * out is remembered per side from cardFlyOut until goBack erases it, and cardBack depends on it.
 * Each slot's _lightStatus makes a repeated call to light or darken it do nothing. The battle
 * moves on through nextTurnShow, called from delays on the view, so stopping a slot's own actions
 * doesn't hold up the turn.
 */
#include "ui/battle/BattleCardShow.h"

#include "Game.h"
#include "config/ModelCfg.h"
#include "config/Settings.h"
#include "engine/action/Actions.h"
#include "types/BattleType.h"
#include "ui/battle/BattleActor.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleView.h"
#include "ui/battle/BattleViewCardSlot.h"
#include "ui/battle/Skill.h"
#include "ui/common/Spine.h"

namespace {

// These lengths are in frames and are multiplied by kFrame where used: 10 frames last a third of a
// second.
constexpr int kMoveFrames = 10;
constexpr int kFaceHideFrames = 15;
constexpr int kHideFrames = 14;
constexpr int kAppearFrames = 25;
constexpr int kShowFrames = 30;
constexpr int kFlyFrames = 39;
constexpr int kBossAttackFrames = 40;
constexpr int kGlowFadeFrames = 20;
constexpr double kLineStopTime = 0.1;
// Three tenths of the full 255; a new glow starts here and fades in.
constexpr double kGlowOpacity = 76.5;
// Extreme depths that put one stage effect behind the panel's other children and the other in
// front.
constexpr int kStageBack = -999999;
constexpr int kStageFront = 999999;
/// The model of a leader whose id is no number.
constexpr int kDefaultLeader = 2101;
// Depths for cards with _idleBack, two per place in the row so that the lines fit just under their
// own card. For place 2, a lit card has its lines at 104 and itself at 105; when dark they lie at
// 54 and 55.
constexpr int kLitZ = 100;
constexpr int kDarkBack = 50;

// Null when the face is gone or has no such child, so callers test the result.
Node* innerNode(const BattleViewCardSlot& data) {
    Node* face = data.wInfoNode.get();
    return face ? face->find<Node>("node") : nullptr;
}

void playOnceOn(Node& parent, std::string_view effect, int z) {
    const Ref<Spine> once = Spine::create(effect, {.ani = "animation", .isLoop = false});
    parent.addChild(once, z);
    Game.battleCom->setNodeScheduler(once.get(), true);
    once->playAnimationOnce("animation", true);
}

}  // namespace

BattleCardShow::BattleCardShow(BattleView& view) : view_(view) {}

void BattleCardShow::cardFlyOut(EBatSide side) {
    BattleCom& battle = *Game.battleCom;
    const rec_bat_attack* attack = battle.getCurrentAtkInfo();
    if (!attack) return;
    const bool boss = battle.getBattleDB().checkEnemyIsBoss();
    // Cards are normally found by attendant id. A boss is one attendant with many skills, so its
    // cards are told apart by skill: ori_skillid from the attack's parameters if present,
    // otherwise the attack's own skill id.
    int tag = attack->atd_id;
    if (side == EBatSide::ENEMY && boss) {
        const auto params = BattleCom::paramSplit(attack->param);
        const auto original = params.find("ori_skillid");
        tag = original != params.end() ? std::atoi(original->second.c_str()) : attack->skill_id;
    }
    // Stored before the slot is looked up, so flyOutTag reports the tag even if no card carries
    // it; the side's next fly-out overwrites it.
    tmpFlyOutAtdId_[side] = tag;
    Node* slot = view_.findCardSlot(side, tag);
    // A record that names no card of the side flies nothing; the machine goes on as after a boss's card.
    if (!slot) {
        view_.doSthDelay({&view_, [] { Game.battleCom->nextTurnShow(); }}, kBossFlyFrames * BattleCardShow::kFrame);
        return;
    }
    goFight(side, *slot, tag, boss);
}

double BattleCardShow::goFight(EBatSide side, Node& slot, int tag, bool boss) {
    (void)tag;
    // Usually the card was lit when the previous one came back, and this does nothing; it matters
    // for a card that is still dark, such as the first.
    playHeadLight(&slot, side);
    BattleCom& battle = *Game.battleCom;
    BattleDB& model = battle.getBattleDB();
    const int leader = model.getPlayerShow(side);
    const int trigger = modelOf(leader > 0 ? leader : kDefaultLeader).EM_ack_trigger;
    BattleViewCardSlot* data = BattleViewCardSlot::of(slot);
    Node& stage = view_.sideWidget(side, "Panel_show");
    // A move works in the coordinates of the slot's parent, so the stage's origin is converted
    // through world space into that parent's space.
    Vec2 target = slot.getParent()->convertToNodeSpace(stage.convertToWorldSpace({}));
    if (Node* inner = data ? innerNode(*data) : nullptr) target.y += inner->getBoundingBox().height / 2;
    const double move = kMoveFrames * BattleCardShow::kFrame;
    BattleActor* lead = view_.getShowPlayer(side);
    Node* blue = blueLine(side);
    const auto fadeLine = [blue] {
        if (!blue) return;
        // Stops a fade-in that playHeadLight may still be running on the line, which would
        // otherwise compete with this fade-out.
        blue->stopAllActions();
        blue->runAction(act::fadeTo(kLineStopTime, 0));
    };

    if (boss && side == EBatSide::ENEMY) {
        // The ids are copied now because the callbacks run later, when the current attack may be a
        // different one.
        const rec_bat_attack* attack = battle.getCurrentAtkInfo();
        const int skill = attack ? attack->skill_id : 0;
        const int atd = attack ? attack->atd_id : 0;
        const bool preview = settings().DebugCfg.USE_SKILL_TEST;
        // The boss's card moves for 10 frames, waits 40, lets the figure strike at frame 50 and
        // fades out by frame 60. The turn goes on at frame 30, while this sequence is still
        // running.
        slot.runSeq({act::spawn({act::moveTo(move, target), act::scaleTo(move, BatConst::HeadFightCenter)}),
                     act::call({&slot,
                                [side, skill, atd, preview, fadeLine] {
                                    if (!preview) {
                                        if (Skill* player = Game.battleCom->getSkill())
                                            player->onShowSkillName(side, skill, atd);
                                    }
                                    fadeLine();
                                }}),
                     act::delay(kBossAttackFrames * BattleCardShow::kFrame),
                     act::call({&slot,
                                [this, side, leader] {
                                    if (BattleActor* figure = view_.getShowPlayer(side)) figure->onAttack(leader);
                                }}),
                     act::fadeTo(move, 0), act::call({&slot, [side, preview] {
                                                          if (preview) return;
                                                          if (Skill* player = Game.battleCom->getSkill())
                                                              player->onHideSkillName(side);
                                                      }})});
        view_.doSthDelay({&view_, [] { Game.battleCom->nextTurnShow(); }}, kBossFlyFrames * BattleCardShow::kFrame);
        return kBossFlyFrames * BattleCardShow::kFrame;
    }

    if (lead) lead->onAttack(leader);
    // The lead strikes at once and the card waits for the model's trigger frame. Then come 15
    // frames of glow, 10 of movement and 14 of waiting, which add up to the 39 of kFlyFrames. With
    // a trigger of 12, the returned length is 51 frames, or 1.7 seconds.
    slot.runSeq({act::delay(trigger * BattleCardShow::kFrame),
                 act::call({&slot,
                            [data] {
                                if (!data) return;
                                if (auto* glow = dynamic_cast<Spine*>(data->wCardEffect.get())) {
                                    glow->changeAnimation("attack", true, "idle", true);
                                }
                            }}),
                 act::delay(kFaceHideFrames * BattleCardShow::kFrame),
                 act::call({&slot,
                            [data, fadeLine] {
                                // Only the inner part is hidden, so the slot itself can still move
                                // to the stage; goBack shows the part again.
                                if (Node* inner = data ? innerNode(*data) : nullptr) inner->hide();
                                fadeLine();
                            }}),
                 act::spawn({act::moveTo(move, target), act::scaleTo(move, BatConst::HeadFightCenter)}),
                 act::delay(kHideFrames * BattleCardShow::kFrame), act::hide()});
    // 25 frames after the trigger is the moment the card reaches the stage (15 + 10), so the
    // effect and the next turn step start on its arrival.
    view_.doSthDelay({&view_,
                      [this, side] {
                          playOnceOn(view_.sideWidget(side, "Panel_show"), "appear", kStageBack);
                          Game.battleCom->nextTurnShow();
                      }},
                     (trigger + kAppearFrames) * BattleCardShow::kFrame);
    view_.doSthDelay(
        {&view_, [this, side] { playOnceOn(view_.sideWidget(side, "Panel_show"), "bat_att_show", kStageFront); }},
        (trigger + kShowFrames) * BattleCardShow::kFrame);
    return (trigger + kFlyFrames) * BattleCardShow::kFrame;
}

std::optional<std::pair<Node*, Node*>> BattleCardShow::getTmpFlyOutAndNextNode(EBatSide side) const {
    const std::optional<int> tag = flyOutTag(side);
    if (!tag) return {};
    const std::vector<BattleView::CardEntry>& cards = view_.cards(side);
    for (size_t i = 0; i < cards.size(); ++i) {
        if (cards[i].tagId != *tag || !cards[i].headNode) continue;
        // The row wraps round: with four cards, the one after index 3 is index 0, and a single
        // card is its own successor. The next head may be null, which playHeadLight accepts.
        const BattleView::CardEntry& next = cards[(i + 1) % cards.size()];
        return std::pair{cards[i].headNode.get(), next.headNode.get()};
    }
    return {};
}

void BattleCardShow::cardBack(EBatSide side) {
    const auto out = getTmpFlyOutAndNextNode(side);
    if (!out) return;
    goBack(side, *out->first, out->second);
}

void BattleCardShow::goBack(EBatSide side, Node& slot, Node* next) {
    // Must come first: a fly-out still running would go on to move the slot and hide it after it
    // has been restored.
    slot.stopAllActions();
    if (BattleViewCardSlot* data = BattleViewCardSlot::of(slot)) {
        slot.setPosition(data->_cardPos);
        if (Node* inner = innerNode(*data)) inner->show();
        if (Node* face = data->wInfoNode.get()) {
            face->setOpacity(0);
            face->runAction(act::fadeIn(kMoveFrames * BattleCardShow::kFrame));
        }
    }
    slot.setScale(1);
    slot.show();
    // A boss's fly-out fades the slot itself to 0, so full opacity is restored here; the visible
    // fade-in is done on the face inside it.
    slot.setOpacity(255);
    playOnceOn(slot, "head_out", 0);
    // The order matters because the side has one blue line: darkening starts its fade-out, and
    // lighting the next card stops that and brings the line back. The other way round, the line
    // would end up hidden beside a lit card.
    playHeadDark(&slot, side);
    playHeadLight(next, side);
    // With the tag gone, a second cardBack finds no card and does nothing.
    tmpFlyOutAtdId_.erase(side);
}

Node* BattleCardShow::blueLine(EBatSide side) const {
    return view_.findSideWidget(side, "_cardLineBlue");
}

void BattleCardShow::pointBlueLine(EBatSide side, int index) {
    Node* blue = blueLine(side);
    const BatCardLine* line = Game.battleCom->getBattleDB().getCardLine(side, index);
    // The place in the row only selects an animation; the line node isn't moved. Without a line
    // for that place, the old animation stays.
    if (auto* spine = dynamic_cast<Spine*>(blue); spine && line) spine->changeAnimation(line->aniName, true);
}

void BattleCardShow::setRowZ(EBatSide side, Node& slot, BattleViewCardSlot& data, int z) {
    // The card lies one above its lines. The blue line is shared by the side, so it takes the
    // depth of the card handled last.
    slot.setLocalZOrder(z + 1);
    if (Node* gold = data.wSpineLineYellow.get()) gold->setLocalZOrder(z);
    if (Node* blue = blueLine(side)) blue->setLocalZOrder(z);
}

void BattleCardShow::playHeadLight(Node* slot, EBatSide side) {
    BattleViewCardSlot* data = slot ? BattleViewCardSlot::of(*slot) : nullptr;
    // Without this check, a second call would scale the card again and start another glow.
    if (!data || data->_lightStatus) return;
    data->_lightStatus = true;
    const int i = data->_idx;
    if (data->_idleBack) setRowZ(side, *slot, *data, kLitZ + 2 * i);
    const double appear = BatActorVar::AppearTime;
    if (Node* gold = data->wSpineLineYellow.get()) {
        gold->stopAllActions();
        gold->runSeq({act::fadeOut(appear), act::hide()});
    }
    if (Node* blue = blueLine(side)) {
        blue->stopAllActions();
        // playHeadDark hides the line once it has faded, so it must be shown before it can fade
        // in.
        blue->show();
        blue->runAction(act::fadeIn(appear));
        pointBlueLine(side, i);
    }
    slot->runAction(act::scaleTo(kMoveFrames * BattleCardShow::kFrame, BatConst::AtdHeadReadyFight));
    Node* face = data->wInfoNode.get();
    // A slot without a face still counts as lit, with its lines and scale changed; it only gets no
    // glow.
    if (!face) return;
    const Ref<Spine> glow = Spine::create("bat_card_effect", {.ani = "idle1"});
    glow->setName("wCardEffect");
    if (Node* inner = innerNode(*data)) glow->setPosition(inner->getPosition());
    glow->setOpacity(kGlowOpacity);
    face->addChild(glow, -1);
    Game.battleCom->setNodeScheduler(glow.get(), true);
    glow->runAction(act::fadeIn(kGlowFadeFrames * BattleCardShow::kFrame));
    // The old glow has to be read before wCardEffect is pointed at the new one. It fades out over
    // the same 20 frames in which the new one fades in, then removes itself.
    if (Node* old = data->wCardEffect.get())
        old->runSeq({act::fadeOut(kGlowFadeFrames * BattleCardShow::kFrame), act::removeSelf()});
    data->wCardEffect = glow.get();
}

void BattleCardShow::playHeadDark(Node* slot, EBatSide side) {
    BattleViewCardSlot* data = slot ? BattleViewCardSlot::of(*slot) : nullptr;
    // Cards that are already dark are left alone, so a whole row can be passed through here
    // without disturbing the shared blue line.
    if (!data || !data->_lightStatus) return;
    data->_lightStatus = false;
    const int i = data->_idx;
    if (data->_idleBack) setRowZ(side, *slot, *data, kLitZ + 2 * i - kDarkBack);
    const double appear = BatActorVar::AppearTime;
    if (Node* blue = blueLine(side)) {
        // The line is turned to this card first, so that it fades out at the card going dark.
        pointBlueLine(side, i);
        blue->stopAllActions();
        blue->runSeq({act::fadeTo(appear, 0), act::hide()});
    }
    if (Node* gold = data->wSpineLineYellow.get()) {
        gold->stopAllActions();
        gold->show();
        gold->runAction(act::fadeTo(appear, 255));
    }
    // The glow stays on the card and only returns to its idle animation; it is replaced the next
    // time the card is lit.
    if (auto* glow = dynamic_cast<Spine*>(data->wCardEffect.get())) glow->changeAnimation("idle", true);
}

void BattleCardShow::onAfterAllBackHead(EBatSide side) {
    const std::vector<BattleView::CardEntry>& cards = view_.cards(side);
    // The model's head count and the view's entries may differ, so the smaller one bounds the
    // loop.
    const int count = std::min<int>(Game.battleCom->getBattleDB().getHeadNum(side), int(cards.size()));
    for (int i = 0; i < count; ++i) playHeadDark(cards[i].headNode.get(), side);
    // The view lets go of the pause it holds, once, whichever of its ends comes first.
    if (side == EBatSide::ME) view_.resumeGuideUpdate();
}

std::optional<int> BattleCardShow::flyOutTag(EBatSide side) const {
    const auto found = tmpFlyOutAtdId_.find(side);
    if (found == tmpFlyOutAtdId_.end()) return {};
    return found->second;
}
