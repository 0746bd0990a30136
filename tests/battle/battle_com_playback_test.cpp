#include "config/BaseAttendantConfig.h"
#include "engine/core/Random.h"
#include "protocol/battle.h"
#include "protocol/codec.h"
#include "protocol/frame.h"
#include "server/features/battle.h"
#include "support/GameTest.h"
#include "support/Overheard.h"
#include "types/BattleType.h"
#include "types/GlobalEvent.h"
#include "types/GuideCommand.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleDB.h"

namespace {

using testing::ElementsAre;

/// What the playback shows at a moment: the round, the step and the attack being played.
struct Shown {
    int round = 0;
    int step = 0;
    int skill = 0;
    EBatAtkType kind = EBatAtkType::Normal;
    bool killingBlow = false;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& shown) {
    return out << "{" << shown.round << ", " << shown.step << ", " << shown.skill << ", " << int(shown.kind)
               << (shown.killingBlow ? ", last" : "") << "}";
}

rec_bat_attack attack(int side, int skill, std::vector<rec_bat_attack> leaders = {},
                      std::vector<rec_bat_attack> talismans = {}) {
    return {.attend_part = side,
            .atd_id = side == 1 ? 2101 : 2102,
            .skill_id = skill,
            .lead_ack = std::move(leaders),
            .talisman_settle = std::move(talismans)};
}

rec_bat_round round(std::vector<rec_bat_attack> attacks) {
    return {.dam_settle = std::move(attacks)};
}

/// A fight between two one-card sides; side a wins unless told otherwise.
BattleReport fight(std::vector<rec_bat_round> rounds, int ownCard = 2102, bool won = true) {
    BattleReport record;
    record.scene_id = 999999;
    record.result = won ? 1 : 2;
    record.use_quick_item = 1;
    record.a_bat_info = {.type = 1, .attend_name = "我", .hp = 1000, .max_hp = 1000};
    record.b_bat_info = {.type = 2, .attend_id = 10001, .attend_name = "敌", .hp = 1000, .max_hp = 1000};
    record.a_atd_info = {{.atd_tid = ownCard, .skill_id = {210200}}};
    record.b_atd_info = {{.atd_tid = 2108, .skill_id = {210800}}};
    record.round_info = std::move(rounds);
    return record;
}

/// Plays a record without a screen, as the controller does when none is open, and notes each new thing shown.
class Playback : public GameTest {
protected:
    BattleCom& battle() { return *Game.battleCom; }

    void start(const BattleReport& record) {
        Game.battleDB->setReport(record);
        battle().battlePrepare();
    }

    Shown now() {
        const rec_bat_attack* current = battle().getCurrentAtkInfo();
        return {battle().getNowRoundIdx(), battle().getTurnShowStep(), current ? current->skill_id : -1,
                battle().getCurAtkType(), battle().getIsLastAtk()};
    }

    /// The steps that lasted at least a frame, and their attacks, until the fight finishes or time runs out.
    std::vector<Shown> watch(double seconds = 60) {
        std::vector<Shown> seen;
        for (double t = 0; t < seconds && !battle().getIsGameFinish(); t += kFrame) {
            step();
            if (battle().getIsGameFinish()) break;
            const Shown shown = now();
            if (shown.step != 0 && (seen.empty() || !(seen.back() == shown))) seen.push_back(shown);
        }
        return seen;
    }

    /// Plays a record at a speed, or skipped when the speed is 0, until it finishes, and a second beyond.
    void playThrough(const BattleReport& record, double speed) {
        battle().setTimeScale(speed == 0 ? BatSpeed::SpeedOri : speed);
        start(record);
        if (speed == 0) {
            wait(2);
            battle().battleEnd(0);
        }
        watch(900);
        if (battle().getIsGameFinish()) wait(1);
    }

    /// The skills played, in order.
    static std::vector<int> skillsAt(const std::vector<Shown>& seen, int skillStep) {
        std::vector<int> skills;
        for (const Shown& shown : seen) {
            if (shown.step == skillStep || shown.step == skillStep + 6) skills.push_back(shown.skill);
        }
        return skills;
    }
};

TEST_F(Playback, ARoundPlaysTwoAttacksEachWithItsLeadersAndTalismansThenTheFightFinishesOnce) {
    Overheard<> finished(GlobalEvent::ON_BATTLE_GAME_FINISH);
    start(fight({round({attack(1, 101, {attack(1, 901)}, {attack(1, 951)}), attack(2, 201), attack(2, 301)}),
                 round({attack(1, 0, {attack(1, 902), attack(1, 903)})})}));

    const std::vector<Shown> seen = watch();

    EXPECT_THAT(
        seen, ElementsAre(Shown{1, 2, 101}, Shown{1, 3, 101}, Shown{1, 2, 901, EBatAtkType::LeadAtk},
                          Shown{1, 3, 901, EBatAtkType::LeadAtk}, Shown{1, 2, 951, EBatAtkType::Fabao},
                          Shown{1, 3, 951, EBatAtkType::Fabao}, Shown{1, 6, 101, EBatAtkType::Fabao}, Shown{1, 8, 201},
                          Shown{1, 9, 201}, Shown{1, 12, 201},
                          // The last round's card does not strike; only its last leader attack kills.
                          Shown{2, 2, 902, EBatAtkType::LeadAtk}, Shown{2, 3, 902, EBatAtkType::LeadAtk},
                          Shown{2, 2, 903, EBatAtkType::LeadAtk, true}, Shown{2, 3, 903, EBatAtkType::LeadAtk, true},
                          Shown{2, 6, 0, EBatAtkType::LeadAtk, true}));
    // The third attack of a round is never shown, and a second finish changes nothing.
    battle().onGameFinish(0);
    wait(1);
    EXPECT_EQ(finished.take(), 1u);
}

TEST_F(Playback, AnOutsidePauseHoldsTheStepAndTheResumePlaysItOnce) {
    start(fight({round({attack(1, 101), attack(2, 201)})}));
    while (battle().getTurnShowStep() != 6) step();
    battle().outerPauseBat();
    wait(3);
    EXPECT_EQ(battle().getTurnShowStep(), 6);

    battle().outerStartBat();
    EXPECT_EQ(now(), (Shown{1, 8, 201}));
    // A pause that ends before the next step was asked for lets the fight go on, not start again.
    int resumed = 0;
    battle().outerPauseBat({this, [&] { ++resumed; }});
    battle().outerStartBat();
    battle().outerStartBat();
    EXPECT_EQ(resumed, 1);
    EXPECT_THAT(skillsAt(watch(), 2), ElementsAre(201));
}

TEST_F(Playback, APauseBeforeTheStartHoldsTheWholeFightUntilResumed) {
    // The guide pauses and resumes through its commands.
    Game.dispatchCustomEvent(GlobalEvent::ON_GUILDE_EXECUTE_COMMAND,
                             GuideCommand{.cmdKey = std::string(GuideCommandKey::pause_bat)});
    EXPECT_TRUE(battle().getOuterPauseBat());
    start(fight({round({attack(1, 101)})}));
    wait(5);
    EXPECT_EQ(battle().getTurnShowStep(), 0);
    Game.dispatchCustomEvent(GlobalEvent::ON_GUILDE_EXECUTE_COMMAND,
                             GuideCommand{.cmdKey = std::string(GuideCommandKey::resume_bat)});
    EXPECT_THAT(skillsAt(watch(), 2), ElementsAre(101));
}

TEST_F(Playback, ASwapInTheRecordReplacesTheCardOnceAndTheFightGoesOn) {
    rec_bat_attack swapping = attack(1, 101);
    swapping.param = "ex_att_id=8,2102";
    start(fight({round({swapping, attack(2, 201)}), round({attack(1, 102)})}));

    const std::vector<Shown> seen = watch();

    EXPECT_THAT(skillsAt(seen, 2), ElementsAre(101, 201, 102));
    EXPECT_TRUE(Game.battleDB->getAtdDetail(EBatSide::ME, 5111));
    EXPECT_FALSE(Game.battleDB->getAtdDetail(EBatSide::ME, 2102));
    EXPECT_FALSE(battle().getOuterPauseBat());
}

TEST_F(Playback, OwnTalismanAttacksWaitForTheGuideButTheEnemysDoNot) {
    battle().setOuterPauseTaliAtk();
    start(fight({round({attack(2, 201, {}, {attack(2, 952)}), attack(1, 101, {}, {attack(1, 951)})})}));
    std::vector<Shown> seen = watch(20);
    EXPECT_THAT(skillsAt(seen, 2), ElementsAre(201, 952, 101));
    EXPECT_FALSE(battle().getIsGameFinish());

    battle().outerStartTaliAtk();
    seen = watch();
    EXPECT_THAT(skillsAt(seen, 2), ElementsAre(951));
    EXPECT_TRUE(battle().getIsGameFinish());
}

TEST_F(Playback, FromRoundFiveALineUpThatCannotAttackMaySkip) {
    std::vector<rec_bat_round> rounds(6, round({attack(1, 101)}));
    // 2101 heals; 2102 strikes.
    for (const auto& [card, skips] : {std::pair{2101, true}, std::pair{2102, false}}) {
        battle().setAlwaysSkipBat(false);
        start(fight(rounds, card));
        while (battle().getNowRoundIdx() < 4) step();
        EXPECT_FALSE(battle().getAlwaysSkipBat()) << card;
        while (battle().getNowRoundIdx() < 5) step();
        EXPECT_EQ(battle().getAlwaysSkipBat(), skips) << card;
        watch();
        wait(1);
    }
}

TEST_F(Playback, ARoundWithoutAttacksGoesStraightToItsEnd) {
    start(fight({round({}), round({attack(2, 201)})}));
    EXPECT_THAT(skillsAt(watch(), 2), ElementsAre(201));
}

TEST_F(Playback, AFightAskedForSkippedGoesStraightToItsResult) {
    Overheard<> finished(GlobalEvent::ON_BATTLE_GAME_FINISH);
    BattleReport record = fight({round({attack(1, 101)}), round({attack(2, 201)})});
    record.use_quick_item = 0;
    battle().revBattleData(record, cmd::BattleFight.id);
    EXPECT_EQ(finished.take(), 1u);
    EXPECT_TRUE(battle().getIsFastBat());
    EXPECT_EQ(battle().getTurnShowStep(), 0);
    // Leaving releases the server's hold on the player whatever the fight was.
    battle().exitBat();
    EXPECT_FALSE(battle().getIsFastBat());
}

TEST_F(Playback, TheSpeedReadsAsTheConstantsWhateverTheScaleStores) {
    for (const double speed : {BatSpeed::SpeedOri, BatSpeed::SpeedUp, BatSpeed::SpeedThree, BatSpeed::SpeedSlow}) {
        battle().setTimeScale(float(speed));
        EXPECT_EQ(battle().getCurrentSpeed(), speed);
    }
}

TEST_F(Playback, BattleTimeRunsAtTheSpeed) {
    battle().setTimeScale(BatSpeed::SpeedThree);
    start(fight({round({attack(1, 101)})}));
    // The first turn comes 1.5 s of battle time after the start: half a second at three times the speed.
    wait(0.45);
    EXPECT_EQ(battle().getTurnShowStep(), 0);
    wait(0.1);
    EXPECT_NE(battle().getTurnShowStep(), 0);
}

/// Random line-ups of the roster, as the server fights them.
server::FightSide randomSide(Random& random) {
    std::vector<int> roster;
    for (const BaseAttendantRow& row : BaseAttendantConfig) {
        if (row.id >= 2101 && row.id <= 2513) roster.push_back(row.id);
    }
    server::FightSide side{.name = "甲", .lead = 12, .upperHand = int(random.between(0, 100))};
    const int level = int(random.between(1, 60));
    for (int64_t card = random.between(1, 5); card > 0; --card) {
        const int tid = roster[size_t(random.between(0, int64_t(roster.size()) - 1))];
        side.cards.push_back(server::fighterOf(server::Attendant{.tid = tid, .level = level, .breach = level / 10}));
    }
    if (random.chance(0.5)) side.talismans.push_back({.tid = 3001, .master = 0, .level = level / 10 + 1});
    return side;
}

/// A random line-up against a random monster side, as the server simulates it; `strange` opens the fight with a
/// skill, a buff and an attacker that no table knows.
BattleReport randomFight(Random& random, uint64_t seed, bool strange) {
    server::FightSide b = randomSide(random);
    b.type = EBatAttendType::NPC;
    b.boss = random.chance(0.2);
    BattleReport record = server::simulateFight(randomSide(random), b, {.scene = 101, .seed = seed});
    if (strange && !record.round_info.empty() && !record.round_info[0].dam_settle.empty()) {
        rec_bat_attack& first = record.round_info[0].dam_settle[0];
        first.skill_id = 987654;
        first.atd_id = 987654;
        first.buff_settle.push_back({.buff_tid = 987654, .buff_part = 1});
    }
    return record;
}

TEST_F(Playback, EveryFightThatTheServerSimulatesReachesItsResultOnceAtAnySpeedOrSkipped) {
    Overheard<> finished(GlobalEvent::ON_BATTLE_GAME_FINISH);
    Random random(20261228);
    const double speeds[] = {BatSpeed::SpeedOri, BatSpeed::SpeedUp, BatSpeed::SpeedThree, 0};
    for (int fight = 0; fight < 40; ++fight) {
        // Skills, buffs and cards that no table knows do not stop a fight.
        const BattleReport record = randomFight(random, uint64_t(fight), fight % 5 == 0);
        playThrough(record, speeds[fight % std::size(speeds)]);
        ASSERT_TRUE(battle().getIsGameFinish()) << fight;
        EXPECT_EQ(finished.take(), 1u) << fight;
    }
}

}  // namespace

namespace {

/// Two hundred random fights in each way of watching end once, with the record's winner, although every fifth opens
/// with a skill, a buff and an attacker that no table knows. None outgrows one frame of the wire. (Without a screen
/// nothing draws the blows, so the HP is followed in the journeys.)
TEST_F(Playback, TwoHundredFightsAtEachSpeedAndSkippedEndOnceWithTheServersWinner) {
    Overheard<> finished(GlobalEvent::ON_BATTLE_GAME_FINISH);
    Random random(20261229);
    size_t longest = 0;
    for (const double speed : {BatSpeed::SpeedOri, BatSpeed::SpeedUp, BatSpeed::SpeedThree, 0.0}) {
        for (int fight = 0; fight < 200; ++fight) {
            const BattleReport record = randomFight(random, random.next(), fight % 5 == 0);
            longest = std::max(longest, packRecord(record).size());
            const std::string which = formatText("speed %s, fight %s", speed, fight);
            playThrough(record, speed);
            ASSERT_TRUE(battle().getIsGameFinish()) << which;
            ASSERT_EQ(finished.take(), 1u) << which;
            EXPECT_EQ(Game.battleDB->getResult(), record.result == 1) << which;
        }
    }
    EXPECT_LE(longest, Frame::kMaxBody);
}

}  // namespace
