/*
 * Plays attacks on a battle screen and checks what they leave behind in hit points, fury and
 * figures. strike builds the attack's record, open puts it into a fight, play starts the skill,
 * and wait lets its timeline run and apply the recorded hits. open has to come before play, since
 * the damage comes from the record and not from the skill id.
 */
#include "ui/battle/Skill.h"
#include "battle/BattleStage.h"
#include "config/SkillShowConfig.h"
#include "protocol/battle.h"
#include "types/BattleType.h"
#include "ui/battle/BattleActor.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleView.h"

namespace {

constexpr int kOwn = 2102, kFoe = 2108;
/// 疾风爪: three hits on the other side; 蝶梦回春: a heal on its own side.
constexpr int kClaw = 210200, kHeal = 210500;

rec_bat_hit hitOn(int side, int64_t damage = 10) {
    return {.damage_part = side, .damage = damage};
}

// target 0 means the other side, 3 - side: an attack by side 1 hits side 2. Each hit costs 10, so
// three take 1000 down to 970, and the striker gains 50 fury.
rec_bat_attack strike(int side, int skill, int hits, int target = 0) {
    rec_bat_attack attack{
        .attend_part = side, .suffer_part = target, .atd_id = side == 1 ? kOwn : kFoe, .skill_id = skill};
    for (int i = 0; i < hits; ++i) attack.dam_list.push_back(hitOn(target == 0 ? 3 - side : target));
    attack.fury_change = {{.change_part = side, .value = 50}};
    return attack;
}

/// A battle screen with one attack ready to play; the test plays its skill.
class SkillPlayer : public BattleStage {
protected:
    void open(rec_bat_attack attack) {
        BattleStage::open(oneCardFight({{.dam_settle = {std::move(attack)}}, {}}));
        Game.battleCom->setGameFinish(false);
    }
    Skill& skill() { return *Game.battleCom->getSkill(); }
    void play(int skillId, EBatSide side) {
        // The reset makes ended count only the ends since the latest play.
        ended = 0;
        skill().doSkill(skillId, side, {this, [this] { ++ended; }});
    }
    Node* figure(EBatSide side) { return view->getMainRoleSpine(side); }
    double hp(EBatSide side) { return double(Game.battleDB->getCurHP(side)); }

    int ended = 0;
};

TEST_F(SkillPlayer, AClawBringsTheAttendantOnStrikesThreeTimesAndEnds) {
    open(strike(1, kClaw, 3));
    play(kClaw, EBatSide::ME);
    // The show begins during the call itself.
    EXPECT_TRUE(figure(EBatSide::ME));
    EXPECT_EQ(hp(EBatSide::ENEMY), 1000);
    wait(3);
    EXPECT_EQ(hp(EBatSide::ENEMY), 970);
    EXPECT_EQ(Game.battleDB->getCurFury(EBatSide::ME), 50);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(figure(EBatSide::ME));
}

TEST_F(SkillPlayer, TheTimelineRunsOnTheBattleClockAndANewSkillCutsItOff) {
    open(strike(1, kClaw, 3));
    Game.battleCom->setTimeScale(2);
    play(kClaw, EBatSide::ME);
    const SkillShow& show = *skill_show::find(210200);
    const double firstHit =
        std::ranges::find(show.self_timelines, std::string("hurt"), &SkillAction::tl_act)->seconds();
    // At time scale 2 the first hit comes after half its timeline seconds; 0.05 more lands just
    // past it, with one hit of 10 taken.
    wait(firstHit / 2 + 0.05);
    EXPECT_EQ(hp(EBatSide::ENEMY), 990);
    play(kClaw, EBatSide::ME);
    wait(0.1);
    // Still 990: the old show's later hits are gone and the new show has not reached its first.
    EXPECT_EQ(hp(EBatSide::ENEMY), 990);
}

TEST_F(SkillPlayer, AHealOnItsOwnSidePlaysTheOtherList) {
    open(strike(1, kHeal, 1, 1));
    play(kHeal, EBatSide::ME);
    wait(3);
    EXPECT_EQ(ended, 1);
}

TEST_F(SkillPlayer, ShowEndChainsEachMultipleAndThenTheDoubleHitAndTheFigureStays) {
    rec_bat_attack attack = strike(1, kClaw, 3);
    attack.multi_skill = {strike(1, kClaw, 3), strike(1, kClaw, 3)};
    attack.double_dam = {strike(1, kClaw, 3)};
    open(attack);
    BattleCom& battle = *Game.battleCom;
    // Refers to the stored record, as the pointers compared below must be those of the database's
    // copy, not of attack.
    const rec_bat_attack& round = Game.battleDB->getRound(1)->dam_settle.front();
    std::vector<const rec_bat_attack*> played;
    for (int extra = 0; extra < 4; ++extra) {
        // Read before playing, because the end of the show moves the current attack on to the next
        // extra one.
        const rec_bat_attack* current = battle.getCurrentAtkInfo();
        played.push_back(current);
        play(current->skill_id, EBatSide::ME);
        wait(3);
        EXPECT_EQ(bool(figure(EBatSide::ME)), extra < 3);
    }
    EXPECT_EQ(played, (std::vector<const rec_bat_attack*>{&round, &round.multi_skill[0], &round.multi_skill[1],
                                                          &round.double_dam[0]}));
    // Only the last one ends its skill: each of the others was cut off by the extra attack it started.
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(battle.getCurAtkType(), EBatAtkType::Double);
}

TEST_F(SkillPlayer, AControllerOnlyRaisesTheSpeed) {
    open(strike(1, kClaw, 3));
    Skill& player = skill();
    SkillAction faster{.tl_idx = 0, .tl_act = "controller", .controller = 15};
    // 15 stands for a speed of 1.5: a battle at 2.0 keeps its pace, one at 1.2 is lifted to 1.5.
    for (const auto& [speed, after] : {std::pair{2.0, 2.0}, std::pair{1.2, 1.5}}) {
        Game.battleCom->setTimeScale(speed);
        player.doAct(faster);
        EXPECT_DOUBLE_EQ(Game.battleCom->getCurrentSpeed(), after);
    }
}

TEST_F(SkillPlayer, ASkillWithoutATimelineStillStrikesEachHitAndEnds) {
    open(strike(1, 999999, 2));
    play(999999, EBatSide::ME);
    wait(3);
    // Both recorded hits land without a timeline: 1000 - 2 * 10 = 980.
    EXPECT_EQ(hp(EBatSide::ENEMY), 980);
    EXPECT_EQ(ended, 1);
}

TEST_F(SkillPlayer, ABossBringsNoFigureOn) {
    open(strike(2, 210800, 1));
    // This is a local copy, so the changed report must be set again to take effect.
    BattleReport record = Game.battleDB->getReport();
    record.b_bat_info.type = 2;
    record.b_bat_info.attend_id = 10001;
    Game.battleDB->setReport(record);
    ASSERT_TRUE(Game.battleDB->checkEnemyIsBoss());
    play(210800, EBatSide::ENEMY);
    EXPECT_FALSE(figure(EBatSide::ENEMY));
    wait(3);
    EXPECT_EQ(ended, 1);
}

}  // namespace
