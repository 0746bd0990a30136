/*
 * Plays one attack as a timeline of actions stamped with frames. doSkill picks the timeline,
 * schedules its actions on the skill panel, and doAct shows the effects and sound of each before
 * handing it to the handler for its kind. showBegin and showEnd work as a pair through
 * showBeginFlag_, bringing a figure on and sending it off. Extra attacks are chained at showEnd by
 * moving the battle's cursors, and next_skill runs the caller's end task only when no chained
 * attack is pending. In the skill editor's preview, the side and figure come from the editor's
 * data, and most of the fight's bookkeeping is skipped.
 */
#include "ui/battle/Skill.h"

#include <cmath>

#include "Game.h"
#include "config/BaseAttendantConfig.h"
#include "config/ModelCfg.h"
#include "config/Settings.h"
#include "config/SkillEditorControllerConfig.h"
#include "engine/action/Actions.h"
#include "engine/core/Findings.h"
#include "engine/core/Random.h"
#include "engine/core/Services.h"
#include "types/BattleType.h"
#include "types/BattleUtil.h"
#include "ui/battle/BattleActor.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleView.h"
#include "ui/common/display.h"
#include "ui/skillEditor/SkillEditorCom.h"
#include "util/sound_util.h"

namespace {

constexpr double kFrame = 1.0 / kSkillFps;
/// A particle system of a timeline outlives its action by this long at most.
constexpr double kParticleLife = 3;
constexpr std::string_view kRoleSpine = "roleSpine";
constexpr double kDesignHeight = 1136;
// Being even, it gives a rounded-down draw from 0 to 221 as many even results as odd ones, 111 of
// each.
constexpr int kBossVoiceRange = 222;

// A skill without a presentation still strikes once for each of its hits, so that its fight goes on.
constexpr int kFallbackFirstHit = 20;
// In frames, as is the first hit above.
constexpr int kFallbackHitGap = 8;
constexpr std::string_view kFallbackBlow = "shoujiputong";
/// The middle of each side's lead figure.
constexpr Vec2 kFallbackTarget[] = {{320, 480}, {320, 800}};

bool isPreview() {
    return settings().DebugCfg.USE_SKILL_TEST;
}

Value point(Vec2 at) {
    return Value::list({at.x, at.y});
}

SkillAction fallbackAction(int frame, std::string kind, std::optional<Vec2> blowAt = {}) {
    SkillAction act{.tl_idx = frame, .tl_act = kind};
    // The same data is kept in raw form because handleHurt passes act.raw to the battle, not the
    // parsed fields. The key "skill1" ties the raw position to the effect above.
    act.raw = Value::map({{"ED_tl_idx", frame}, {"ED_tl_act", kind}});
    if (blowAt) {
        act.enemy_effct.push_back({.key = "skill1", .effname = std::string(kFallbackBlow), .pos = blowAt});
        act.raw.set("ED_scene_effect", Value::map({{"skill1", Value::map({{"ED_pos", point(*blowAt)}})}}));
    }
    return act;
}

}  // namespace

Skill::Skill() {
    setName("Skill");
}

BattleView* Skill::view() const {
    return Game.battleCom ? Game.battleCom->getBattleView() : nullptr;
}

Node* Skill::skillPanel() const {
    // The panel carries all delayed steps of a skill, which is why stopping its actions is enough
    // to cancel one.
    BattleView* battle = view();
    return battle ? battle->findWidget("Panel_ForSkill") : nullptr;
}

bool Skill::isFinished() const {
    // A missing battle counts as a finished one, so steps that fire late do nothing.
    return !Game.battleCom || Game.battleCom->getIsGameFinish();
}

void Skill::doSkill(int skillId, EBatSide side, Task end) {
    // Steps left from the previous skill must go first, or they would run with the new side, skill
    // id and callback.
    stopAllSkillAct();
    skillCallback_ = std::move(end);
    useSide_ = side;
    if (isPreview()) {
        // The skill editor names the attacker itself: "m" is my side, "e" the enemy's.
        const Value& attacker = Game.battleCom->getSkillEditorData()["battle_info"]["ES_acker"];
        useSide_ = attacker.text() == "e" ? EBatSide::ENEMY : EBatSide::ME;
    }
    skillId_ = skillId;
    // A copy: an action that runs at once may start the next skill, which makes another timeline.
    const std::vector<SkillAction> timeline = chooseTimeline(skillId);
    Node* panel = skillPanel();
    for (const SkillAction& act : timeline) {
        // Actions at frame 0 or 1 run inside this call, before doSkill returns. Without a panel
        // there is nothing to time them on, so the whole timeline runs at once, in list order.
        if (act.tl_idx <= 1 || !panel) {
            if (!isFinished()) doAct(act);
            continue;
        }
        // The lambda takes its own copy of the action, because the local timeline is gone by the
        // time the delay ends.
        panel->runSeq({act::delay(act.seconds()), act::call({this, [this, act] {
                                                                 if (!isFinished()) doAct(act);
                                                             }})});
    }
}

const std::vector<SkillAction>& Skill::chooseTimeline(int skillId) {
    BattleCom& battle = *Game.battleCom;
    // The result refers either to the skill's own data or to ended_, which a later call
    // overwrites.
    const SkillShow* show = battle.getSkillData(skillId);
    const rec_bat_attack* attack = battle.getCurrentAtkInfo();
    const std::vector<SkillAction>* timeline = nullptr;
    if (show) {
        if (isPreview()) {
            timeline = useSide_ == EBatSide::ENEMY ? &show->enemy_timelines : &show->self_timelines;
        } else {
            const int target = attack ? attack->suffer_part : 0;
            // The side that is hit decides: a target on my side selects the enemy's timelines, any
            // other non-zero target selects mine. A target of 0, which also stands for no current
            // attack, leaves the choice to the attacking side.
            const bool enemyList = target == 0 ? useSide_ == EBatSide::ENEMY : target == int(EBatSide::ME);
            timeline = enemyList ? &show->enemy_timelines : &show->self_timelines;
        }
    }
    if (!timeline || timeline->empty()) return fallbackTimeline(attack);
    if (SkillShow::endsSkill(*timeline)) return *timeline;
    // A timeline that never ends its skill would hold the fight: it ends after its last action.
    ended_ = *timeline;
    // A timeline whose last entry is at frame 40 gets its next_skill at 48. The last entry is
    // taken for the latest one, so the list is expected in frame order.
    ended_.push_back(fallbackAction(ended_.back().tl_idx + kFallbackHitGap, "next_skill"));
    return ended_;
}

const std::vector<SkillAction>& Skill::fallbackTimeline(const rec_bat_attack* attack) {
    // With two hits the frames are: showBegin 0, atk 16, hurt 20 and 28, showEnd 44, next_skill
    // 52. Without an attack there are no hurts, and showEnd and next_skill come at 28 and 36.
    const int hits = attack ? int(attack->dam_list.size()) : 0;
    ended_.clear();
    ended_.push_back(fallbackAction(0, "showBegin"));
    ended_.push_back(fallbackAction(kFallbackFirstHit - 4, "atk"));
    int frame = kFallbackFirstHit;
    for (int hit = 0; hit < hits; ++hit, frame += kFallbackHitGap) {
        const int part = attack->dam_list[hit].damage_part;
        ended_.push_back(fallbackAction(frame, "hurt", kFallbackTarget[part == int(EBatSide::ENEMY) ? 1 : 0]));
    }
    ended_.push_back(fallbackAction(frame + kFallbackHitGap, "showEnd"));
    ended_.push_back(fallbackAction(frame + 2 * kFallbackHitGap, "next_skill"));
    return ended_;
}

void Skill::stopAllSkillAct() {
    // This also cancels a skill name that handleShowBegin has scheduled but not yet shown.
    if (Node* panel = skillPanel()) panel->stopAllActions();
}

void Skill::doAct(const SkillAction& act) {
    if (isFinished()) return;
    if (act.shake_screen) {
        if (BattleView* battle = view()) battle->bigShake(true);
    }
    // Points at the action only while it is being handled; it is cleared at the end, since the
    // action belongs to the caller.
    g_actdata_ = &act;
    showEffects(act);
    if (act.sound) playSound(act);
    const std::string& kind = act.tl_act;
    // A kind that matches none of these tests still had its shake, effects and sound above.
    if (kind == "showBegin") handleShowBegin(act);
    if (kind == "pullBegin") handlePullBegin(act);
    if (kind == "showEnd") handleShowEnd(act);
    if (kind == "pullEnd") handlePullEnd(act);
    if (kind == "pre_atk") handlePreAtk(act);
    if (kind == "suf_atk") handleSufAtk(act);
    if (kind == "sound_show") handleSoundShow(act);
    if (kind == "atk") handleAtk(act);
    // In a fight, a hurt beyond the round's last hit is dropped; the preview has no such count and
    // always strikes.
    if (kind == "hurt" && (isPreview() || !Game.battleCom->checkRndIdxFinish())) handleHurt(act);
    if (kind == "controller") handleControler(act);
    // Tested last, because the end task it runs may start another skill from within this call.
    if (kind == "next_skill") handleNextSkill(act);
    g_actdata_ = nullptr;
}

// ---- Action kinds

void Skill::handleShowBegin(const SkillAction& act) {
    // A repeated showBegin is ignored until a showEnd clears the flag. The flag is set before the
    // early returns below, so that the showEnd of those attacks is still accepted.
    if (showBeginFlag_) return;
    showBeginFlag_ = true;
    BattleCom& battle = *Game.battleCom;
    const EBatAtkType kind = battle.getCurAtkType();
    // Neither needs a new figure: a lead attack uses the lead already on screen, and a chained
    // attack follows a showEnd that left its figure standing.
    if (kind == EBatAtkType::LeadAtk || kind == EBatAtkType::Double) return;
    if (kind == EBatAtkType::Fabao) {
        if (!isPreview()) onShowFabaoSkillName(useSide_, skillId_);
        return;
    }
    const rec_bat_attack* attack = battle.getCurrentAtkInfo();
    int atdId = attack ? attack->atd_id : 0;
    if (isPreview()) {
        atdId = Game.skillEditorCom->getRoleRes(useSide_);
    } else if (useSide_ == EBatSide::ENEMY && battle.getBattleDB().checkEnemyIsBoss()) {
        // A boss brings no figure onto the stage, and its skill name is not scheduled here either.
        return;
    }
    BattleActor* figure = bringOn(atdId);
    if (!figure || isPreview()) return;
    // The name waits for the phase's frames and then for the time the figure takes to appear.
    const double wait = act.phase_time.value_or(kDefaultPhaseFrames) * kFrame + BatActorVar::AppearTime;
    // Copied now, because another skill may have replaced the members by the time the delay is
    // over.
    const EBatSide side = useSide_;
    const int skill = skillId_;
    if (Node* panel = skillPanel()) {
        panel->runSeq(
            {act::delay(wait), act::call({this, [this, side, skill, atdId] { onShowSkillName(side, skill, atdId); }})});
    }
}

BattleActor* Skill::bringOn(int atdId) {
    BattleView* battle = view();
    if (!battle) return nullptr;
    Node& stage = battle->sideWidget(useSide_, "Panel_show");
    // A stage holds one figure: one that a broken timeline left there makes way.
    if (Node* old = stage.getChildByName(kRoleSpine)) old->removeFromParent();
    BattleDB& model = Game.battleCom->getBattleDB();
    Ref<BattleActor> figure;
    if (auto* preloaded = dynamic_cast<BattleActor*>(model.getPreloadModel(useSide_, atdId))) {
        // The Ref is taken before the figure leaves its old parent, so that it stays alive in
        // between. A reused figure may still carry a parent and running actions from its last
        // appearance; both are cleared before it is added again.
        figure = Ref<BattleActor>(preloaded);
        if (figure->getParent()) figure->removeFromParent();
        figure->stopAllActions();
    } else {
        std::string path;
        if (isPreview()) {
            path = GetBatModelSpinePath(atdId);
        } else {
            const auto& cards = model.getAtdInfo(useSide_);
            const auto card = cards.find(atdId);
            // An attendant that is not among the side's cards gets its path from a bare card
            // holding just its id.
            path = card != cards.end() ? card->second.spine_path
                                       : BattleDB::getAtdSpinePath(atdId, rec_bat_card{.atd_tid = atdId});
        }
        figure = make<BattleActor>(path, ActorParams{.isLoop = false});
    }
    if (Node* skeleton = figure->getDisplayNode()) {
        // The scale goes on the skeleton, not on the actor, and multiplies the side's scale by the
        // model's own size.
        skeleton->setScale(BatConst::ROLE_SCALE(useSide_) * modelOf(atdId).EM_size_m);
    }
    figure->addShadow(atdId);
    figure->onIdle();
    figure->setPosition(0, 0);
    figure->setName(kRoleSpine);
    // handleAtk reads the id back from the tag when there is no current attack.
    figure->setTag(atdId);
    // Added transparent, so that it does not flash up before onAppear has begun.
    figure->setOpacity(0);
    stage.addChild(figure);
    Game.battleCom->setNodeScheduler(figure.get(), true);
    figure->onAppear(useSide_);
    return figure.get();
}

void Skill::handleShowEnd(const SkillAction& /*act*/) {
    // A showEnd without a showBegin is ignored, which keeps the attack cursors from moving twice
    // for one showing.
    if (!showBeginFlag_) return;
    showBeginFlag_ = false;
    BattleCom& battle = *Game.battleCom;
    const EBatAtkType kind = battle.getCurAtkType();
    // Lead and fabao attacks leave before the chain below, so they never move on to an extra
    // attack from here.
    if (kind == EBatAtkType::LeadAtk) return;
    if (kind == EBatAtkType::Fabao) {
        if (!isPreview()) onHideFabaoSkillName(useSide_);
        return;
    }
    if (!isPreview()) {
        if (const rec_bat_attack* next = nextExtraAttack()) {
            // The order matters: the buffs after an attack are settled while that attack is still
            // the current one, and only then does the next take its place. The figure stays on for
            // it.
            battle.onAfterAtkBuff();
            battle.setCurrentAtkInfo(next, EBatAtkType::Double);
            // Once the first attack's steps are over, the turn goes back to the start of the
            // second skill, otherwise to that of the first.
            const bool second = battle.getTurnShowStep() > BatConst::BatEndFirAtkIdx;
            battle.turnBattleShow(second ? BatConst::BatSecSkillStart : BatConst::BatFirSkillStart);
            return;
        }
    }
    if (BattleView* battle = view()) {
        if (auto* figure = dynamic_cast<BattleActor*>(battle->getMainRoleSpine(useSide_))) {
            // bringOn removes whatever bears the stage figure's name, so without it the leaving
            // figure can finish its exit while the next one comes on.
            figure->setName("");
            figure->onDisappear({}, true);
        }
    }
    if (!isPreview()) onHideSkillName(useSide_);
}

namespace {

/// The entry at a cursor that counts from 1, as the playback's chain cursors do.
const rec_bat_attack* atCursor(const std::vector<rec_bat_attack>* list, int cursor) {
    // Cursor 1 gives the first entry; 0, a cursor past the end or a missing list gives null.
    return list && cursor >= 1 && cursor <= int(list->size()) ? &(*list)[cursor - 1] : nullptr;
}

}  // namespace

const rec_bat_attack* Skill::nextExtraAttack() {
    BattleCom& battle = *Game.battleCom;
    // Asking moves the cursors, so this may be called only once per showEnd. Multiple attacks come
    // first; the double damage cursor moves only when the multiple list has nothing at its own.
    battle.addOndMultyAtkIdx();
    if (const rec_bat_attack* multi = atCursor(battle.getCurMultyAtkInfo(), battle.getMultyAtkIdx())) return multi;
    battle.addOneDoubleDmgIdx();
    return atCursor(battle.getCurDoubleDmgInfo(), battle.getDoubleDmgIdx());
}

void Skill::handleAtk(const SkillAction& /*act*/) {
    BattleCom& battle = *Game.battleCom;
    // Stands before the test for fabao, so that those attacks update the fury as well.
    if (!isPreview()) battle.setFuryValue();
    const EBatAtkType kind = battle.getCurAtkType();
    if (kind == EBatAtkType::Fabao) return;
    BattleView* screen = view();
    if (!screen) return;
    if (kind == EBatAtkType::LeadAtk) {
        if (BattleActor* lead = screen->getShowPlayer(useSide_))
            lead->onAttack(battle.getBattleDB().getPlayerShow(useSide_));
        return;
    }
    if (auto* figure = dynamic_cast<BattleActor*>(screen->getMainRoleSpine(useSide_))) {
        const rec_bat_attack* attack = battle.getCurrentAtkInfo();
        // The tag set in bringOn stands in for the attendant's id when no attack is current.
        figure->onAttack(attack ? attack->atd_id : figure->getTag());
    }
}

void Skill::handleHurt(const SkillAction& act) {
    BattleCom& battle = *Game.battleCom;
    // The hit is applied before the index moves on, so that the battle still works on the current
    // one.
    battle.onDamage(act.raw, useSide_);
    if (!isPreview()) battle.increaseDamIdx();
}

void Skill::handleControler(const SkillAction& act) {
    if (!act.controller) return;
    const SkillEditorControllerRow* row = SkillEditorControllerConfig.find(*act.controller);
    if (!row || row->speed <= 0) return;
    BattleCom& battle = *Game.battleCom;
    // A controller only ever speeds the battle up: a row speed of 2 replaces 1.5 but leaves 3
    // alone.
    if (battle.getCurrentSpeed() < row->speed) battle.setTimeScale(row->speed);
}

void Skill::handleNextSkill(const SkillAction& /*act*/) {
    if (!isPreview()) {
        BattleCom& battle = *Game.battleCom;
        const bool pending = atCursor(battle.getCurDoubleDmgInfo(), battle.getDoubleDmgIdx()) ||
                             atCursor(battle.getCurMultyAtkInfo(), battle.getMultyAtkIdx());
        // The cursors are only read here. While either still points at an entry, an extra attack
        // is due or playing, and the end task must wait. After the last one, showEnd has moved
        // both past their lists and a later next_skill gets through.
        if (pending) return;
    }
    // The callback may start the next skill at once, which replaces this one.
    const Task end = skillCallback_;
    end();
}

// ---- Effects

void Skill::showEffects(const SkillAction& act) {
    BattleView* screen = view();
    if (!screen) return;
    const EBatSide mine = EBatSide::ME, theirs = EBatSide::ENEMY;
    // If the enemy attacks, the role effects land on the enemy's layers and the target's effects
    // on mine.
    const bool iAttack = useSide_ != EBatSide::ENEMY;
    // The file speaks of the attacker and its target; the screen of my side and the enemy's.
    const auto& myFront = iAttack ? act.role_effct : act.enemy_effct;
    const auto& myBack = iAttack ? act.role_effct_back : act.enemy_effct_back;
    const auto& enemyFront = iAttack ? act.enemy_effct : act.role_effct;
    const auto& enemyBack = iAttack ? act.enemy_effct_back : act.role_effct_back;
    for (const SkillEffect& effect : myFront) showEffect(effect, screen->sideWidget(mine, "Panel_player"), false);
    for (const SkillEffect& effect : myBack) showEffect(effect, screen->sideWidget(mine, "Panel_back"), false);
    for (const SkillEffect& effect : enemyFront) showEffect(effect, screen->sideWidget(theirs, "Panel_show"), true);
    for (const SkillEffect& effect : enemyBack) showEffect(effect, screen->sideWidget(theirs, "Panel_back"), true);
    // Scene effects belong to neither side and are not swapped.
    for (const SkillEffect& effect : act.scene_effect) showEffect(effect, screen->widget("Panel_scene"), false);
}

Vec2 Skill::effectPosition(const SkillEffect& effect, Node& layer) const {
    BattleCom& battle = *Game.battleCom;
    const bool bossAttacks = useSide_ == EBatSide::ENEMY && !isPreview() && battle.getBattleDB().checkEnemyIsBoss();
    // Reads effect.pos without a test; showEffect calls this only when it is set. A boss has its
    // own position where the effect gives one.
    Vec2 at = bossAttacks && effect.bossPos ? *effect.bossPos : *effect.pos;
    if (!isPreview() && at.y < BattleAdapPos::Self_TeamLeader) {
        const int step = battle.getTurnShowStep();
        const bool lowStep = (step >= 5 && step <= 7) || step > 10;
        // On a display 1336 high this takes off 100. If cy() is half the height, the line below
        // adds 100 again, so a low point at y = 300 stays at 300 from the bottom, while points
        // that are not lowered move up with the screen's centre to 400.
        if (useSide_ == EBatSide::ENEMY || lowStep) at.y -= (display::height() - kDesignHeight) / 2;
    }
    at.y += display::cy() - kDesignHeight / 2;
    return layer.convertToNodeSpace(at);
}

void Skill::showEffect(const SkillEffect& effect, Node& layer, bool /*enemyLayer*/) {
    if (effect.effname.empty()) return;
    BattleCom& battle = *Game.battleCom;
    if (effect.isParticle()) {
        const Ref<Actor> particles = make<Actor>(effect.filePath(), ActorParams{.animType = ActorType::particle});
        // Particles take their position as written, without the shifts for bosses and tall
        // screens.
        if (effect.pos) particles->setPosition(layer.convertToNodeSpace(*effect.pos));
        layer.addChild(particles, kEffectZ);
        battle.setNodeScheduler(particles.get(), true);
        // They are removed by time, here after three seconds.
        particles->runSeq({act::delay(kParticleLife), act::removeSelf()});
        return;
    }
    const Ref<BattleActor> blow = make<BattleActor>(effect.filePath(), ActorParams{.ani = effect.ani, .isLoop = false});
    if (effect.pos) blow->setPosition(effectPosition(effect, layer));
    layer.addChild(blow, kEffectZ);
    battle.setNodeScheduler(blow.get(), true);
    blow->playAnimationOnce(effect.ani, true);
    if (Node* skeleton = blow->getDisplayNode()) {
        if (effect.speed) skeleton->setTimeScale(*effect.speed);
    }
    if (effect.transp) blow->doActOpacity(effect.transp->seconds(), effect.transp->value);
    if (effect.size) blow->doActScale(effect.size->seconds(), effect.size->value);
    if (effect.rotat) blow->doActRotate(effect.rotat->seconds(), effect.rotat->value);
    if (effect.bright) blow->doActBright(effect.bright->seconds(), effect.bright->value);
    blow->setLvSeEnable(true);
    if (effect.flip) blow->setFlip(true);
    if (effect.color) {
        blow->changeSpineColor(*effect.color);
    } else {
        // An effect without a colour is explicitly reset to none.
        blow->clearChangeSpineColor();
    }
}

// ---- Sounds

void Skill::playSound(const SkillAction& act) {
    // Requires a sound to be set, which doAct tests before calling.
    const std::string& value = *act.sound;
    // "0" asks for the attacker's voice; any other value names a file.
    if (value != "0") {
        common_util::playSound("sound/" + value + ".mp3");
        return;
    }
    playVoice();
}

void Skill::playVoice() {
    BattleCom& battle = *Game.battleCom;
    Random& random = service<Random>();
    int voiced = 0;
    if (isPreview()) {
        const Value& info = battle.getSkillEditorData()["battle_info"];
        voiced = info[useSide_ == EBatSide::ENEMY ? "ES_emy_role_1" : "ES_my_role"].asInt();
        if (const BaseAttendantRow* row = BaseAttendantConfig.find(voiced)) common_util::playSound(row->soundPath());
        return;
    }
    const EBatAtkType kind = battle.getCurAtkType();
    // Chained attacks stay silent, so that the voice is not repeated for the same figure.
    if (kind == EBatAtkType::Double || kind == EBatAtkType::MultyAtk) return;
    if (useSide_ == EBatSide::ENEMY && battle.getBattleDB().checkEnemyIsBoss()) {
        // A boss speaks on about half of its skills.
        if (int(std::floor(random.real() * kBossVoiceRange)) % 2 == 0) return;
    }
    const rec_bat_attack* attack = battle.getCurrentAtkInfo();
    if (!attack) return;
    // A lead attack is voiced by the lead shown for the attacking side, any other by its
    // attendant.
    voiced = kind == EBatAtkType::LeadAtk ? battle.getBattleDB().getPlayerShow(batSideOf(attack->attend_part))
                                          : attack->atd_id;
    const BaseAttendantRow* row = BaseAttendantConfig.find(voiced);
    if (!row) return;
    // Half of the time the normal sound plays, otherwise the battle sound. A row whose battle
    // sound is 0 is therefore silent in about half of the cases.
    if (random.chance(0.5)) {
        common_util::playSound(row->soundPath());
    } else if (row->sound_battle != 0) {
        common_util::playSound(formatText("sound/%s.mp3", row->sound_battle));
    }
}
