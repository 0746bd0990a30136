// The turn playback: thirteen steps a round, in which the two attacks of the round fly their cards out, play their
// skills with their follow-up, leader and talisman attacks, and come back, until the fight reaches its result.
#include <charconv>

#include "Game.h"
#include "config/BatAttExConfig.h"
#include "config/Settings.h"
#include "config/SkillShowConfig.h"
#include "engine/action/Actions.h"
#include "engine/core/Findings.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Clock.h"
#include "lib/TimeEx.h"
#include "protocol/battle.h"
#include "types/BattleUtil.h"
#include "types/GlobalEvent.h"
#include "ui/battle/BattleActor.h"
#include "ui/battle/BattleBarrage.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleResultUI.h"
#include "ui/battle/BattleView.h"
#include "ui/battle/Buff.h"
#include "ui/battle/Skill.h"
#include "ui/guide/story/StoryCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/skillEditor/SkillEditorCom.h"

namespace {

/// Battle time between a card's return and the next step, and the pause after an attack.
constexpr double kStepPause = 0.5;
/// Battle time between a skill's end and the next step.
constexpr double kAfterSkill = 0.1;
/// From this round on, a line-up that cannot attack may skip the fight.
constexpr int kSkipGuideRound = 5;
/// The attacks of a round that are shown.
constexpr int kShownAttacks = 2;

/// The finish flash, in frames at the slow speed: fades and flickers, then the losing side dies.
constexpr double kFlashUnit = 1.0 / 30 * 0.33;
// showFinishAct picks these by position, so a changed order changes the animation, and every entry
// counts towards the end time that roundBegin waits for.
constexpr double kFlashFrames[] = {5, 4, 3, 3, 2, 46, 23, 23};
// Used both as the overlay's tag and as its drawing order in the scene.
constexpr int kFinishTag = 999;
/// The losing lead falls slowly under the flash.
constexpr double kLosingLeadScale = 0.2;

bool skillTest() {
    return settings().DebugCfg.USE_SKILL_TEST;
}

/// The whole flash, in battle time.
double flashUnits() {
    // One frame lasts 1 / 30 * 0.33 = 0.011, and the table adds up to 109 frames, so the result is
    // about 1.2.
    double total = 0;
    for (const double frames : kFlashFrames) total += frames * kFlashUnit;
    return total;
}

/// "5,2101": the swap's row and the template id of the card that it replaces.
std::optional<std::pair<int, int>> parseSwap(std::string_view value) {
    const size_t comma = value.find(',');
    // A value without a comma, or with a part that does not start with a number, gives nothing,
    // and startSwap reports it.
    if (comma == std::string_view::npos) return std::nullopt;
    int exId = 0;
    int oldTid = 0;
    const std::string_view first = value.substr(0, comma);
    const std::string_view second = value.substr(comma + 1);
    // from_chars stops at the first character that is no digit, so "5,2101,7" still gives 5 and
    // 2101, while a space before a number makes it fail.
    if (std::from_chars(first.data(), first.data() + first.size(), exId).ec != std::errc() ||
        std::from_chars(second.data(), second.data() + second.size(), oldTid).ec != std::errc()) {
        return std::nullopt;
    }
    return std::pair{exId, oldTid};
}

}  // namespace

// ---- Driving the machine

void BattleCom::turnBattleShow(int step, bool resumed) {
    // Delayed steps may still fire after the fight has finished or its record was dropped; they
    // end here.
    if (!battleRunning_) return;
    // Moves on to the second attack before startSwap looks at the current attack, so that a swap
    // asked for by the second attack is found. A resumed step has already been counted when it was
    // first asked for.
    if (step == BatConst::BatEndFirAtkIdx && !resumed) ++attackIdx_;
    if (startSwap(step)) return;
    if (pauseBat_) {
        // The step is kept and not run; outerStartBat plays it with the resumed flag. battleStep_
        // still names the step before it.
        pauseBatStopStored_ = step;
        return;
    }
    if (BattleView* view = getBattleView()) view->refreshRoundShow();
    // Set before the step runs, because a step may ask for the next one within the same call, and
    // nextTurnShow counts on from this value.
    battleStep_ = step;
    runStep(step);
}

bool BattleCom::startSwap(int step) {
    const rec_bat_attack* attack = getCurrentAtkInfo();
    // On the resume this attack is already in the set, so the held step goes on to play and no
    // second swap starts.
    if (!attack || swapsDone_.contains(attack)) return false;
    const auto params = paramSplit(attack->param);
    const auto found = params.find("ex_att_id");
    if (found == params.end()) return false;
    // The swap happens once, however often the step is asked for.
    swapsDone_.insert(attack);
    // The attack is marked as done by now, so a value that cannot be read is reported once and the
    // step then plays without a swap.
    const std::optional<std::pair<int, int>> swap = parseSwap(found->second);
    if (!swap) {
        printError("a swap of %s names no card", found->second);
        return false;
    }
    const EBatSide side = batSideOf(attack->attend_part);
    outerPauseBat();
    // Held before the swap, which may resume the fight at once.
    pauseBatStopStored_ = step;
    const auto [exId, oldTid] = *swap;
    const Task doSwap{this, [this, side, exId, oldTid] { replaceAttendant(side, exId, oldTid); }};
    const BatAttExRow* row = BatAttExConfig.find(exId);
    // A swap with a story shows the story first and changes the card when it ends.
    if (row && row->story_id != 0) {
        Game.storyCom->start(row->story_id, doSwap, true);
    } else {
        doSwap();
    }
    // Tells turnBattleShow to leave the step alone. Without a screen the swap has already resumed
    // the fight and played it, and running it here would play it twice.
    return true;
}

// Most steps lead on through this method. The exceptions are the jumps back to a skill step for
// leader and talisman attacks and the jumps over parts that are absent.
void BattleCom::nextTurnShow() {
    turnBattleShow(battleStep_ + 1);
}

void BattleCom::onSkillFinish() {
    // In the skill preview the editor decides what follows, and the machine does not move on.
    if (skillTest()) {
        Game.skillEditorCom->onSkillFinish();
        return;
    }
    afterOnSkillPanel(kAfterSkill, {this, &BattleCom::nextTurnShow});
}

void BattleCom::afterOnSkillPanel(double seconds, Task task) {
    BattleView* view = getBattleView();
    // A delay on the panel can be cut off by stopPlaybackActions. Without a screen or panel the
    // clock takes it, and forgetAttacks removes it from there.
    Node* panel = view ? view->findWidget("Panel_ForSkill") : nullptr;
    if (panel) {
        panel->doSthDelay(task, seconds);
    } else {
        clock_->scheduleOnce(task, seconds);
    }
}

// A round has two matching halves: steps 3, 5 and 6 of the first attack return as 9, 11 and 12 for
// the second. The skill and leader steps pair up in the same way.
void BattleCom::runStep(int step) {
    switch (step) {
        case 1: return roundBegin();
        case BatConst::BatFirSkillStart:
        case BatConst::BatSecSkillStart: return skillStep();
        case 3:
        case 9: return cardBackStep();
        case BatConst::BatLeaderFirStart:
        case BatConst::BatLeaderSecStart: return leaderStep();
        case 5:
        case 11: return talismanStep();
        case 6:
        case 12: return afterOnSkillPanel(kStepPause, {this, &BattleCom::nextTurnShow});
        case BatConst::BatEndFirAtkIdx: return attackBegin();
        case BatConst::BatEndRoundIdx:
            resetRoundVar();
            // In the skill preview the playback stops here, since no further round is asked for.
            if (!skillTest()) increaseRound();
            return;
        // An unknown step asks for nothing after it, so the playback stands still.
        default: printError("there is no battle step %s", step);
    }
}

/// The first attack of the round, or straight to its end when it has none.
void BattleCom::roundBegin() {
    const rec_bat_round* round = getCurrentRound();
    // In the last round of a won fight with a single attack, that attack brings the killing blow.
    // With two attacks attackBegin marks the second one instead.
    if (isTheEndRound() && countCurrentAtk() <= 1 && Game.battleDB->getResult()) setIsLastDmgPart(true);
    doSetTheEndAtk();
    if (Buff* buff = getBuff()) buff->onRoundBegin();
    if (BattleView* view = getBattleView()) view->battleStart();
    // The follow-up counters start at 0 because leaderStep and talismanStep add one before they
    // read an entry.
    leadAtkIdx_ = multyAtkIdx_ = doubleDmgIdx_ = fabaoAtkIdx_ = 0;
    resetCurrentAtkInfo();
    setCurrentAtkInfo(nullptr, EBatAtkType::Normal);
    const rec_bat_attack* attack = getCurrentAtkInfo();
    if (!round || !attack) {
        // Lets a running finish flash play out before the round ends. If it ends 0.3 seconds from
        // now the delay is 0.3; a time already past gives 0.
        const double flashLeft = preFinishEndTime_ ? std::max(0.0, *preFinishEndTime_ - TimeUtil.getCurTimeStamp()) : 0;
        afterOnSkillPanel(flashLeft, {this, [this] { turnBattleShow(BatConst::BatEndRoundIdx); }});
        return;
    }
    const EBatSide side = batSideOf(attack->attend_part);
    // An attack with skill 0 has no skill of its own but may still carry leader and talisman
    // attacks, so the playback jumps straight to the leaders.
    if (attack->skill_id == 0) {
        turnBattleShow(BatConst::BatLeaderFirStart);
        screenCardBack(side);
    } else {
        // Nothing here asks for the next step; the card's flight out has to lead on to the skill.
        screenCardFlyOut(side);
    }
}

/// The second attack of the round.
void BattleCom::attackBegin() {
    attackDamIdx_ = 1;
    resetCurrentAtkInfo();
    leadAtkIdx_ = multyAtkIdx_ = doubleDmgIdx_ = 0;
    const rec_bat_attack* attack = getCurrentAtkInfo();
    // A round with one attack gives null for the second and ends here. Attacks after the second
    // are not shown.
    if (!attack || attackIdx_ > kShownAttacks) {
        turnBattleShow(BatConst::BatEndRoundIdx);
        return;
    }
    const EBatSide side = batSideOf(attack->attend_part);
    if (attack->skill_id == 0) {
        turnBattleShow(BatConst::BatLeaderSecStart);
        screenCardBack(side);
        return;
    }
    screenCardFlyOut(side);
    // The second attack of a won fight's last round is the one that kills; the follow-up that
    // deals the blow is worked out from its lists.
    if (isTheEndRound() && countCurrentAtk() > 1 && Game.battleDB->getResult()) setIsLastDmgPart(true);
}

void BattleCom::skillStep() {
    // Decided before the skill starts, so that isLastAtk_ is right by the time its hits land.
    doSetTheEndAtk();
    if (!getCurrentAtkInfo()) {
        turnBattleShow(BatConst::BatEndRoundIdx);
        return;
    }
    // Without a skill player doSkill reports the end at once, so the next step still comes after
    // the short delay.
    playSkill();
    onDamAtkBuff();
}

void BattleCom::cardBackStep() {
    // Reads the side of the attack that has just played, so it must come before the double attack
    // is cleared below.
    if (const rec_bat_attack* attack = getCurrentAtkInfo()) screenCardBack(batSideOf(attack->attend_part));
    onAfterAtkBuff();
    // A double attack takes precedence in getCurrentAtkInfo and would hide the attacks that follow
    // if it stayed set.
    clearCurDoubleAtkInfo();
    afterOnSkillPanel(kStepPause, {this, &BattleCom::nextTurnShow});
}

// Entered once for each leader attack and once more to finish. doPlayerAtk goes back to the skill
// step, and the skill and card steps lead here again.
void BattleCom::leaderStep() {
    const rec_bat_attack* base = baseAttack();
    const auto endLeaders = [this] {
        // The leader pointer must be cleared before the talismans play, because getCurrentAtkInfo
        // prefers it to the talisman's.
        leadAtkIdx_ = 0;
        clearCurLeadAtkInfo();
        nextTurnShow();
    };
    // A talisman attack has just played: the leaders of this attack are done.
    if (curAtkType_ == EBatAtkType::Fabao) return endLeaders();
    // The counter starts from 1 while the list starts from 0. With two leader attacks the visits
    // give 1, 2 and 3, and the third ends the step.
    ++leadAtkIdx_;
    if (!base || leadAtkIdx_ > int(base->lead_ack.size())) return endLeaders();
    doPlayerAtk(base->lead_ack[leadAtkIdx_ - 1]);
}

void BattleCom::talismanStep() {
    const rec_bat_attack* base = baseAttack();
    // Works like the leader counter. Each talisman attack runs through the skill, card and leader
    // steps before it comes back here, and the leader step passes it straight on.
    ++fabaoAtkIdx_;
    if (!base || fabaoAtkIdx_ > int(base->talisman_settle.size())) {
        fabaoAtkIdx_ = 0;
        clearCurFabaoAtkInfo();
        nextTurnShow();
        return;
    }
    doFabaoAtk(base->talisman_settle[fabaoAtkIdx_ - 1]);
}

void BattleCom::doPlayerAtk(const rec_bat_attack& attack) {
    setCurrentAtkInfo(&attack, EBatAtkType::LeadAtk);
    // battleStep_ still names the leader step, so the comparison tells which half of the round is
    // playing and which skill step to return to.
    turnBattleShow(battleStep_ > BatConst::BatEndFirAtkIdx ? BatConst::BatSecSkillStart : BatConst::BatFirSkillStart);
}

void BattleCom::doFabaoAtk(const rec_bat_attack& attack) {
    if (batSideOf(attack.attend_part) == EBatSide::ME && pauseTaliAtk_) {
        // An own talisman attack is kept while the guide holds it, and no step is asked for. The
        // playback waits until outerStartTaliAtk hands the same attack back.
        pauseTaliFabaoInfo_ = &attack;
        return;
    }
    setCurrentAtkInfo(&attack, EBatAtkType::Fabao);
    turnBattleShow(battleStep_ > BatConst::BatEndFirAtkIdx ? BatConst::BatSecSkillStart : BatConst::BatFirSkillStart);
}

// Puts the counters at the start of the fight and stops the playback, so a caller that wants to
// play must set battleRunning_ again. The current attack pointers are left to forgetAttacks.
void BattleCom::resetVar() {
    battleStep_ = 0;
    roundIndex_ = 1;
    attackIdx_ = 1;
    attackDamIdx_ = 1;
    battleRunning_ = false;
    preFinishEndTime_.reset();
    swapsDone_.clear();
}

const rec_bat_round* BattleCom::getRoundWithIdx(int index) const {
    return Game.battleDB->getRound(index);
}

// ---- The current round and attack

const rec_bat_round* BattleCom::getCurrentRound() const {
    const rec_bat_round* round = getRoundWithIdx(roundIndex_);
    // After the finish the index lies past the last round, which is normal and not reported.
    if (!round && !isGameFinish_) printError("error round");
    return round;
}

// The round's own attack, whatever follow-up is playing. Gives null when the round is missing or
// has fewer attacks than attackIdx_, which counts from 1.
const rec_bat_attack* BattleCom::baseAttack() const {
    const rec_bat_round* round = getRoundWithIdx(roundIndex_);
    if (!round || attackIdx_ < 1 || attackIdx_ > int(round->dam_settle.size())) return nullptr;
    return &round->dam_settle[attackIdx_ - 1];
}

// A follow-up that is playing stands in for the round's own attack, so hits, fury and skills all
// read from it. The order matters: a double attack can belong to a leader or talisman attack that
// is still set.
const rec_bat_attack* BattleCom::getCurrentAtkInfo() const {
    if (curDoubleAtkInfo_) return curDoubleAtkInfo_;
    if (curLeadAtkInfo_) return curLeadAtkInfo_;
    if (curFabaoAtkInfo_) return curFabaoAtkInfo_;
    return baseAttack();
}

std::optional<EBatSide> BattleCom::getCurrentAtkSide() const {
    const rec_bat_attack* attack = getCurrentAtkInfo();
    if (!attack) return std::nullopt;
    return batSideOf(attack->attend_part);
}

// Changes only the pointer of the given kind; Normal changes none and just sets the kind. The hit
// counter starts again at 1 for the new attack.
void BattleCom::setCurrentAtkInfo(const rec_bat_attack* attack, EBatAtkType kind) {
    if (kind == EBatAtkType::Double) curDoubleAtkInfo_ = attack;
    if (kind == EBatAtkType::LeadAtk) curLeadAtkInfo_ = attack;
    if (kind == EBatAtkType::Fabao) curFabaoAtkInfo_ = attack;
    curAtkType_ = kind;
    attackDamIdx_ = 1;
}

void BattleCom::resetCurrentAtkInfo() {
    curDoubleAtkInfo_ = curLeadAtkInfo_ = curFabaoAtkInfo_ = nullptr;
    curAtkType_ = EBatAtkType::Normal;
}

void BattleCom::clearCurDoubleAtkInfo() {
    curDoubleAtkInfo_ = nullptr;
}

void BattleCom::clearCurLeadAtkInfo() {
    curLeadAtkInfo_ = nullptr;
}

void BattleCom::clearCurFabaoAtkInfo() {
    curFabaoAtkInfo_ = nullptr;
}

// This getter and those after it read the round's own attack, so its lists stay within reach while
// one of its follow-ups is playing.
const std::vector<rec_bat_attack>* BattleCom::getCurLeadAtk() const {
    const rec_bat_attack* base = baseAttack();
    return base ? &base->lead_ack : nullptr;
}

const std::vector<rec_bat_attack>* BattleCom::getCurTalismanAtk() const {
    const rec_bat_attack* base = baseAttack();
    return base ? &base->talisman_settle : nullptr;
}

const std::vector<rec_bat_attack>* BattleCom::getCurDoubleDmgInfo() const {
    const rec_bat_attack* base = baseAttack();
    return base ? &base->double_dam : nullptr;
}

const std::vector<rec_bat_attack>* BattleCom::getCurMultyAtkInfo() const {
    const rec_bat_attack* base = baseAttack();
    return base ? &base->multi_skill : nullptr;
}

std::string BattleCom::getCurAtkParas() const {
    const rec_bat_attack* base = baseAttack();
    return base ? base->param : std::string();
}

std::optional<std::map<std::string, std::string>> BattleCom::getCurAtkParasArray() const {
    const rec_bat_attack* base = baseAttack();
    // No attack and an empty parameter text both give nothing, so a caller sees either the split
    // text or no value.
    if (!base || base->param.empty()) return std::nullopt;
    return paramSplit(base->param);
}

// Counts the attacks in the record, including those after the second that are not shown.
int BattleCom::countCurrentAtk() const {
    const rec_bat_round* round = getRoundWithIdx(roundIndex_);
    return round ? int(round->dam_settle.size()) : 0;
}

const std::vector<rec_bat_buff>* BattleCom::getRoundBuffSettle() const {
    const rec_bat_round* round = getCurrentRound();
    return round ? &round->buff_settle : nullptr;
}

int BattleCom::getDamInfoLenth() const {
    const rec_bat_attack* attack = getCurrentAtkInfo();
    return attack ? int(attack->dam_list.size()) : 0;
}

const rec_bat_hit* BattleCom::getCurrentDamInfo() const {
    const rec_bat_attack* attack = getCurrentAtkInfo();
    // attackDamIdx_ counts from 1. Past the last hit the result is null, which onDamage treats as
    // a mismatch.
    if (!attack || attackDamIdx_ < 1 || attackDamIdx_ > int(attack->dam_list.size())) return nullptr;
    return &attack->dam_list[attackDamIdx_ - 1];
}

void BattleCom::resetRoundVar() {
    attackIdx_ = 1;
    attackDamIdx_ = 1;
}

// ---- Hits and fury

void BattleCom::onDamage(const Value& hurt, EBatSide side) {
    if (skillTest()) {
        Game.skillEditorCom->onDamage(hurt, side);
        return;
    }
    // An attack without hits may still have hurt actions in its presentation; they are ignored
    // without a message.
    if (getDamInfoLenth() == 0) return;
    const rec_bat_hit* hit = getCurrentDamInfo();
    if (!hit) {
        const std::optional<int64_t> uid = Game.playerDB ? Game.playerDB->getPlayerUid() : std::nullopt;
        // The presentation asks for more hits than the record has, such as a fourth hurt action
        // for three hits. It is logged and nothing is applied.
        printLog("BATTLE", "BatId:%s,uid:%s,技能ID：%s配置的技能编辑器伤害数\n与后端计算的伤害数量不一致，请检查！",
                 Game.battleDB->getBattleId(), uid.value_or(1111), getCurrentSkillId());
        return;
    }
    // The model takes the hit first, so that the buff display and the screen work from the new
    // state.
    Game.battleDB->onDamage(*hit);
    if (!hit->sin_buff_settle.empty()) {
        if (Buff* buff = getBuff()) buff->onDamHurtBuff();
    }
    screenHurt(hurt, *hit);
}

void BattleCom::setFuryValue() {
    const rec_bat_attack* attack = getCurrentAtkInfo();
    if (!attack) {
        printError("error round");
        return;
    }
    for (const rec_bat_fury& change : attack->fury_change) {
        // An entry whose part belongs to neither side is skipped, and the others still apply.
        const EBatSide side = batSideOf(change.change_part);
        if (side == EBatSide::NONE) continue;
        Game.battleDB->setCurFury(side, change.value);
        screenRefreshFury(side);
    }
}

std::map<std::string, std::string> BattleCom::paramSplit(std::string_view text) {
    // The leading colons call the free function; without them the method would call itself without
    // end.
    return ::paramSplit(text);
}

// This check and the two after it differ at the edges. With 5 rounds, round 5 gives true, true,
// false and round 6 gives false, true, true.
bool BattleCom::isTheEndRound() const {
    return roundIndex_ == Game.battleDB->getRoundCnt();
}

bool BattleCom::checkIsLastRnd() const {
    return roundIndex_ >= Game.battleDB->getRoundCnt();
}

bool BattleCom::checkRndIdxFinish() const {
    return !skillTest() && roundIndex_ > Game.battleDB->getRoundCnt();
}

bool BattleCom::checkEnemyIsDie() const {
    // A true result means that the own side wins, so the enemy counts as dead only when its health
    // is gone and the record says it lost. checkSelfIsDie mirrors this.
    return Game.battleDB->getResult() && Game.battleDB->getCurHP(EBatSide::ENEMY) <= 0;
}

bool BattleCom::checkSelfIsDie() const {
    return !Game.battleDB->getResult() && Game.battleDB->getCurHP(EBatSide::ME) <= 0;
}

bool BattleCom::checkIsInState(EBatSide side, int state) const {
    const Buff* buff = getBuff();
    // Without a buff display no state is reported.
    return buff && buff->checkIsSideState(side, EBatBuffState(state));
}

// ---- The killing blow

void BattleCom::setIsLastDmgPart(bool last) {
    isLastDmgPart_ = last;
    // Works out the killing kind only when the flag is set. A false flag needs no such step,
    // because checkTheEndAtk requires both.
    if (last) refreshTheEndHurtStep();
}

// Follow-ups play in a fixed order, with talismans last, so the last kind present deals the
// killing blow. An attack with both leader and talisman attacks gives Fabao.
void BattleCom::refreshTheEndHurtStep() {
    const rec_bat_attack* base = baseAttack();
    if (!isLastDmgPart_ || !base) {
        endHurtStep_.reset();
    } else if (!base->talisman_settle.empty()) {
        endHurtStep_ = EBatAtkType::Fabao;
    } else if (!base->lead_ack.empty()) {
        endHurtStep_ = EBatAtkType::LeadAtk;
    } else if (!base->double_dam.empty() || !base->multi_skill.empty()) {
        endHurtStep_ = EBatAtkType::Double;
    } else {
        endHurtStep_ = EBatAtkType::Normal;
    }
}

void BattleCom::doSetTheEndAtk() {
    // With two leader attacks the flag is left alone for the first and decided at the second. The
    // other kinds are compared by kind alone.
    if (curAtkType_ == EBatAtkType::LeadAtk) {
        const rec_bat_attack* base = baseAttack();
        // Only the last of the leader's attacks is the killing blow.
        if (base && leadAtkIdx_ == int(base->lead_ack.size())) checkTheEndAtk(curAtkType_);
        return;
    }
    checkTheEndAtk(curAtkType_);
}

void BattleCom::checkTheEndAtk(EBatAtkType kind) {
    isLastAtk_ = isLastDmgPart_ && endHurtStep_ == kind;
}

// ---- What the screen and the players are told

void BattleCom::preRoundBegin() {
    if (skillTest()) return;
    if (BattleView* view = getBattleView()) {
        for (const EBatSide side : AllSidesTab) view->showHeadNode(side);
    }
}

void BattleCom::onAfterAtkBuff() {
    if (Buff* buff = getBuff()) buff->onAfterAtkBuff();
}

void BattleCom::onDamAtkBuff() {
    if (Buff* buff = getBuff()) buff->onDamAtkBuff();
}

void BattleCom::onDie(EBatSide side) {
    if (Buff* buff = getBuff()) buff->onDie(side);
}

void BattleCom::playSkill() {
    const rec_bat_attack* attack = getCurrentAtkInfo();
    // Uses the current attack, so the round's own attack and its follow-ups all play through here
    // and report their end to onSkillFinish.
    if (!attack) return;
    doSkill(attack->skill_id, batSideOf(attack->attend_part), {this, &BattleCom::onSkillFinish});
}

void BattleCom::stopAllSkillAct() {
    if (Skill* skill = getSkill()) skill->stopAllSkillAct();
}

// ---- The finish

void BattleCom::preFinish() {
    // A fight already at the slow speed gets no flash and no slowdown.
    if (getCurrentSpeed() <= BatSpeed::SpeedSlow) return;
    showFinishAct();
    if (BattleView* view = getBattleView()) view->speedSlow();
}

void BattleCom::showFinishAct() {
    Node* scene = Game.getNowScenceObj();
    if (!scene) return;
    Ref<Node> overlay = layoutLoader().load("ui/battle/battle_finish");
    overlay->setOpacity(255);
    overlay->setTag(kFinishTag);
    scene->addChild(overlay, kFinishTag);
    // The overlay runs on the battle clock, so its fades stretch with the slowdown that preFinish
    // asks for next.
    clock_->bind(*overlay);
    // roundBegin reads this time to keep the end of the round from cutting the flash short.
    preFinishEndTime_ = TimeUtil.getCurTimeStamp() + flashUnits();
    const bool won = Game.battleDB->getResult();
    BattleView* view = getBattleView();
    if (!won && view) {
        if (Node* lead = view->getShowPlayer(EBatSide::ME)) lead->setTimeScale(kLosingLeadScale);
    }
    const EBatSide loser = won ? EBatSide::ENEMY : EBatSide::ME;
    const auto d = [](int index) { return kFlashFrames[index] * kFlashUnit; };
    Node& node = *overlay;
    // The overlay flickers, then settles at a faint level; the loser dies only after that, and the
    // last fade follows. The normal speed returns at the very end.
    node.runSeq({act::fadeTo(d(0), 0), act::fadeTo(d(1), 127), act::fadeTo(d(2), 0), act::fadeTo(d(3), 255),
                 act::fadeTo(d(4), 127), act::fadeTo(0, 255), act::fadeTo(0, 127), act::fadeTo(0, 255),
                 act::fadeTo(0, 127), act::fadeTo(d(6), 63.5),
                 act::call(Task(this, [this, loser] { screenPlayerDie(loser); })), act::fadeTo(d(7), 0),
                 act::call(Task(this, [this] {
                     if (BattleView* shown = getBattleView()) shown->speedNormal();
                     // With the time cleared, a later round without attacks ends without waiting.
                     preFinishEndTime_.reset();
                 }))});
}

void BattleCom::onGameFinish(std::optional<double> delay) {
    // A normal fight finishes once, and further calls are ignored. A fast fight may arrive with
    // the flag still set from before, so it always passes.
    if (!isFastBat_ && isGameFinish_) return;
    constexpr double kDefaultDelay = BatActorVar::DisappearTime * 2;
    const double wait = delay.value_or(kDefaultDelay);
    isGameFinish_ = true;
    // From here on turnBattleShow ignores any step still under way.
    battleRunning_ = false;
    if (Skill* skill = getSkill()) {
        skill->stopAllActions();
        skill->stopAllSkillAct();
    }
    // Also cuts off the delayed next step on the skill panel. It comes before the result is
    // scheduled on the scene, which is left running.
    stopPlaybackActions();
    hideSkillBanners();
    const Task showResult{this, [this] {
                              // The finish flash may have been cut short, so the normal speed is
                              // restored here as well.
                              if (BattleView* view = getBattleView()) view->speedNormal();
                              addBattleResultUI();
                              onBatRestart();
                          }};
    Node* scene = Game.getNowScenceObj();
    // A wait of 0, or no scene to wait on, shows the result at once.
    if (wait <= 0 || !scene) {
        showResult();
    } else {
        scene->doSthDelay(showResult, wait);
    }
    // Sent without waiting for the delay, so listeners may hear of the finish before the result
    // layer appears.
    Game.dispatchCustomEvent(GlobalEvent::ON_BATTLE_GAME_FINISH);
}

void BattleCom::hideSkillBanners() {
    BattleView* view = getBattleView();
    if (!view) return;
    for (const EBatSide side : {EBatSide::ME, EBatSide::ENEMY}) {
        for (const char* name : {"Panel_skill", "_Panel_skill_fb"}) {
            if (Node* banner = view->findSideWidget(side, name)) {
                // The actions are stopped before hiding, since one still running could show the
                // banner again.
                banner->stopAllActions();
                banner->setVisible(false);
            }
        }
    }
    // A skill that was cut off may have left the screen dark.
    view->setUIIsDark(false);
}

void BattleCom::stopPlaybackActions() {
    BattleView* view = getBattleView();
    if (!view) return;
    view->stopAllActions();
    if (Node* panel = view->findWidget("Panel_ForSkill")) panel->stopAllActions();
}

void BattleCom::onBatRestart() {
    hasShowSysMsg_ = false;
    // The outside permission to skip lasts for one fight. The two flags below then let a replay
    // through doRePlay, which does not pass takeRecord, be skipped and sped up.
    outerAlwaysSkipBat_ = false;
    alwaysSkipBat_ = true;
    alwaysSpeedUp_ = true;
    if (BattleBarrage* barrage = getBarrage()) barrage->removeAllComment();
}

void BattleCom::addBattleResultUI() {
    Game.addLayer(make<BattleResultUI>());
}

void BattleCom::increaseRound() {
    ++roundIndex_;
    // With 5 rounds the index goes from 5 to 6 here and the fight finishes.
    if (checkRndIdxFinish()) {
        onGameFinish();
        return;
    }
    // Setting the flag allows the skip and also keeps the hint from being shown again in the
    // following rounds.
    if (roundIndex_ >= kSkipGuideRound && !alwaysSkipBat_ && !Game.battleDB->checkHasAtkAttendant()) {
        if (BattleView* view = getBattleView()) view->playSkipBattleGuide();
        alwaysSkipBat_ = true;
    }
    resetRoundVar();
    turnBattleShow(1);
}
