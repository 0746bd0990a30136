/*
 * Plays mystery dungeons through client commands and checks the reply codes, the pushed messages
 * and the run that the server stores. A run starts with an enter and takes moves, reported
 * instructions, kills and awards; a pass instruction ends it if its first condition is met, and a
 * quit drops it. Tests that need a state which play would reach slowly write it straight into the
 * player's progress between commands. The kill records and the entity list are separate parts of a
 * run: a record holds stars, while a dead entity is what opens a node and meets a death condition.
 * The later tests hold these two apart, the last one over the whole dungeon catalogue.
 */
#include "battle/battle_tables.h"
#include "config/MonsterConfig.h"
#include "config/MysteryConfig.h"
#include "config/MysteryDupData.h"
#include "protocol/battle.h"
#include "protocol/deploy.h"
#include "protocol/mystery.h"
#include "protocol/player.h"
#include "server/features/attendant.h"
#include "server/features/mystery.h"
#include "support/Journey.h"
#include "types/DeployType.h"
#include "types/MysteryType.h"

namespace {

// Dungeon 7: the path 80001 - 80002 - 80003 ..., a monster (80248) blocking 80003 and an award (80251) blocking none.
constexpr int kMonster = 80248, kAward = 80251, kPass = 80254;
// The condition of the process at 80003 that waits for the boss's death (the award that it places follows it).
constexpr int kBossDies = 80250;
// Dungeon 9: a random number drawn on the nook 100010 (100427, by process 100425), which two ranges of it wait for.
constexpr int kRoll = 100427;

/// A run's kill records: logic id and stars.
using Kills = std::vector<std::pair<int64_t, int>>;
// Turns the records into pairs, which compare with == and so fit one EXPECT_EQ. Order and repeated
// entries are kept, so a monster recorded twice would fail a comparison with a single pair.
Kills kills(const MysteryDupState& run) {
    Kills held;
    for (const rec_mystery_kill& kill : run.killed_monster) held.emplace_back(kill.logic_id, kill.star);
    return held;
}

/// 黄风怪's enemy, made so strong that no line-up of a player past the opening beats him.
void makeTheBossTooStrong() {
    // The change is made to the shared monster table, so it has to come before the fight that it
    // should decide, and it holds until the table's rows are replaced again.
    strengthenMonster(MonsterConfig, 12303, 1000000, 100);
}

/// A second player, who has passed the opening dungeon, asks for dungeon 7.
class MysteryServer : public Journey {
protected:
    // The base class is built before the members, so its server already exists when the bot is
    // bound to it.
    MysteryServer() : rival(server) {}

    // Returns the live state by reference, not a copy: a test that assigns through it changes what
    // the server judges next.
    server::MysteryProgress& progress() { return rival.player().state<server::MysteryProgress>(); }
    // Sends any command as if its answer were a bare code, by wrapping its id in a command of that
    // reply type. A test that needs the fields of the real answer calls rival.ask with the command
    // itself and reads lastCode afterwards.
    int code(AnyCommand command, const Payload& payload) {
        rival.ask(Command<CodeReply>(command.id), payload);
        return rival.lastCode();
    }

    Bot rival;
};

TEST_F(MysteryServer, EnteringWantsTheDungeonBeforeAndNoOtherRun) {
    // Three different refusals before any run exists: an id that the catalogue lacks, a dungeon
    // whose predecessor is not passed, and a quit with nothing to quit.
    EXPECT_EQ(code(cmd::MysteryEnter, {404}), MysteryCode::NoSuchDungeon);
    EXPECT_EQ(code(cmd::MysteryEnter, {8}), MysteryCode::Locked);
    EXPECT_EQ(code(cmd::MysteryQuit, {0}), MysteryCode::NotRunning);
    EXPECT_EQ(rival.ask(cmd::MysteryLoadData, {7}).id, 0) << "no state before an enter";

    EXPECT_EQ(code(cmd::MysteryEnter, {7}), 0);
    EXPECT_EQ(rival.pushes(cmd::MysteryShortInfo).back().runing_id, 7);
    // Dungeon 6 is one that this player has passed, so the refusal comes from the running dungeon
    // 7 and not from a lock.
    EXPECT_EQ(code(cmd::MysteryEnter, {6}), MysteryCode::AnotherRunning);
    EXPECT_EQ(code(cmd::MysteryEnter, {7}), 0) << "the running one may be entered again";

    const MysteryDupState state = rival.ask(cmd::MysteryLoadData, {7});
    EXPECT_EQ(state.id, 7);
    EXPECT_EQ(state.last_pos, 80001);
    EXPECT_EQ(state.soldier_num, state.ttl_soldier);
    EXPECT_GT(state.soldier_num, 0) << "the dungeon costs soldiers";
    EXPECT_EQ(state.left_count, 30);
    ASSERT_EQ(state.players.size(), 1u);
    EXPECT_EQ(state.players[0].player_id, rival.uid());
    // A state is given for the running dungeon alone. For another id the answer is an empty state
    // with id 0, not an error code, and the same comes back for dungeon 7 once the run is quit.
    EXPECT_EQ(rival.ask(cmd::MysteryLoadData, {6}).id, 0);

    EXPECT_EQ(code(cmd::MysteryQuit, {0}), 0);
    EXPECT_EQ(progress().runing_id, 0);
    EXPECT_EQ(rival.ask(cmd::MysteryLoadData, {7}).id, 0);
}

TEST_F(MysteryServer, MovesFollowTheLinksAndCostSteps) {
    ASSERT_EQ(code(cmd::MysteryEnter, {7}), 0);
    EXPECT_EQ(code(cmd::MysteryPlayerMove, {counted(std::vector<int>{})}), MysteryCode::NoWay);
    EXPECT_EQ(code(cmd::MysteryPlayerMove, {counted(std::vector{80003})}), MysteryCode::NoWay) << "no link";
    EXPECT_EQ(code(cmd::MysteryPlayerMove, {counted(std::vector{80002})}), 0);
    EXPECT_EQ(rival.pushes(cmd::MysteryLeftCount).back().left_count, 29);
    // The figure stands on 80002 and the path is read from its end, so the first step would lead
    // from 80002 to 80002, which is no link.
    EXPECT_EQ(code(cmd::MysteryPlayerMove, {counted(std::vector{80001, 80002})}), MysteryCode::NoWay)
        << "a path starts beside the figure";
    // The destination comes first; the way back is a link too.
    EXPECT_EQ(code(cmd::MysteryPlayerMove, {counted(std::vector{80001})}), 0);
    // Blocks the node between, not the destination: the whole path is refused although 80003
    // itself is free, and the figure does not set off.
    progress().run.block_list = {80002};
    EXPECT_EQ(code(cmd::MysteryPlayerMove, {counted(std::vector{80003, 80002})}), MysteryCode::NoWay);
    progress().run.block_list = {};
    EXPECT_EQ(code(cmd::MysteryPlayerMove, {counted(std::vector{80003, 80002})}), 0);
    EXPECT_EQ(progress().run.players[0].pos, 80003);
    // Refused moves cost nothing. The accepted ones take 1 to 80002, 1 back to 80001 and 2 to
    // 80003, so 30 - 4 = 26.
    EXPECT_EQ(progress().run.left_count, 26);

    // A move that the steps cannot pay is taken and loses the run, which then takes no more.
    for (const int left : {0, 1}) {
        // The path has two steps, so both 0 and 1 are too few. Both end at -1, though 0 - 2 would
        // be -2: -1 is the mark of a lost run and not a plain difference.
        progress().run.left_count = left;
        EXPECT_EQ(code(cmd::MysteryPlayerMove, {counted(std::vector{80001, 80002})}), 0) << left;
        EXPECT_EQ(rival.pushes(cmd::MysteryLeftCount).back().left_count, -1) << left;
        EXPECT_EQ(progress().run.players[0].pos, 80001);
        // Puts the figure back on 80003, so that the second round can walk the same path and the
        // check after the loop starts from a known node.
        progress().run.players[0].pos = 80003;
    }
    // One step to a linked, free node is refused now, which shows that the count of -1 stops the
    // move and not the way. Position and count stay as they were.
    EXPECT_EQ(code(cmd::MysteryPlayerMove, {counted(std::vector{80002})}), MysteryCode::NoStepsLeft);
    EXPECT_EQ(progress().run.players[0].pos, 80003);
    EXPECT_EQ(progress().run.left_count, -1);
}

TEST_F(MysteryServer, EachSeededMoonComesWithItsJade) {
    for (const char* account : {"demo", "novice", "rival1"}) {
        server::Player& seeded = server.player(account);
        int64_t moons = 0;
        // Adds up the best scores of the passed dungeons. Each moon stands for one jade, so a
        // seeded account must hold exactly this sum, both as currency and as the running total.
        for (const auto& [id, record] : seeded.state<server::MysteryProgress>().records) moons += record.score;
        EXPECT_GT(moons, 0) << account;
        EXPECT_EQ(seeded.holds(AttrTriple{E_CURRENCY_ATTR::MYSTERY_JADE}), moons) << account;
        EXPECT_EQ(seeded.holds(AttrTriple{E_BASE_ATTR::JADE_TOTAL}), moons) << account;
    }
}

TEST_F(MysteryServer, APlacedMonsterBlocksItsNodeUntilItDies) {
    ASSERT_EQ(code(cmd::MysteryEnter, {7}), 0);
    ASSERT_EQ(code(cmd::MysteryPlayerMove, {counted(std::vector{80002})}), 0);
    // The client reports an instruction again when it rebuilds the scene, so the second report
    // must be accepted without placing a second monster.
    for (int twice = 0; twice < 2; ++twice) EXPECT_EQ(code(cmd::MysteryCheckInstruction, {kMonster}), 0);
    EXPECT_EQ(progress().run.entity_list.size(), 1u) << "a rebuild's report changes nothing";
    // The monster bars 80003, the first step of this path, so the free node 80004 behind it cannot
    // be reached either.
    EXPECT_EQ(code(cmd::MysteryPlayerMove, {counted(std::vector{80004, 80003})}), MysteryCode::NoWay);
    EXPECT_EQ(code(cmd::MysteryCheckInstruction, {404}), MysteryCode::NoSuchEntity);
    ASSERT_EQ(code(cmd::MysteryKillMonster, {kMonster}), 0);
    // Reporting the instruction after the kill must not bring the monster back; the same path that
    // was refused above would otherwise stay shut.
    EXPECT_EQ(code(cmd::MysteryCheckInstruction, {kMonster}), 0);
    EXPECT_EQ(code(cmd::MysteryPlayerMove, {counted(std::vector{80004, 80003})}), 0);
}

TEST_F(MysteryServer, KillsAndAwardsAreJudgedOnce) {
    ASSERT_EQ(code(cmd::MysteryEnter, {7}), 0);
    // The figure is still on 80001, while the monster bars 80003. It can be fought from 80002, the
    // node next to the barred one.
    EXPECT_EQ(code(cmd::MysteryKillMonster, {kMonster}), MysteryCode::NotBeside);
    // An award's id is known to the dungeon but is no monster, so the kill command treats it as
    // unknown.
    EXPECT_EQ(code(cmd::MysteryKillMonster, {kAward}), MysteryCode::NoSuchEntity);
    ASSERT_EQ(code(cmd::MysteryPlayerMove, {counted(std::vector{80002})}), 0);

    // The monster was not reported as placed in this test. The kill is judged all the same and
    // leaves the entity in the run itself.
    const s2c_mystery_kill_monster kill = rival.ask(cmd::MysteryKillMonster, {kMonster});
    EXPECT_EQ(rival.lastCode(), 0);
    EXPECT_EQ(kill.logic_id, kMonster);
    EXPECT_EQ(kill.star, 3);
    EXPECT_EQ(rival.pushes(cmd::MysterySoldierNum).back().soldier_num, progress().run.ttl_soldier - 10);
    EXPECT_EQ(code(cmd::MysteryKillMonster, {kMonster}), MysteryCode::AlreadyDone);
    ASSERT_EQ(progress().run.entity_list.size(), 1u);
    // The dead monster stays in the list with dis_miss 2 and keeps its block node, so a reader has
    // to look at dis_miss before taking the block as a bar.
    EXPECT_EQ(progress().run.entity_list[0].dis_miss, 2);
    EXPECT_EQ(progress().run.entity_list[0].block, 80003);

    // Read just before the award, so that the repeated request can be shown to add nothing: the
    // gold stays at 5 more, not 10.
    const int64_t gold = rival.player().holds({E_CURRENCY_ATTR::GOLD});
    EXPECT_EQ(code(cmd::MysteryGetAward, {kAward}), 0);
    EXPECT_EQ(rival.player().holds({E_CURRENCY_ATTR::GOLD}), gold + 5);
    EXPECT_EQ(code(cmd::MysteryGetAward, {kAward}), MysteryCode::AlreadyDone);
    EXPECT_EQ(rival.player().holds({E_CURRENCY_ATTR::GOLD}), gold + 5);
}

TEST_F(MysteryServer, KeepsWhatTheClientReports) {
    ASSERT_EQ(code(cmd::MysteryEnter, {7}), 0);
    // Reported twice and deleted once below: no copy of 80012 may remain, so the list read back
    // holds 80254 alone.
    EXPECT_EQ(code(cmd::MysteryAddKeyInstruct, {80012}), 0);
    EXPECT_EQ(code(cmd::MysteryAddKeyInstruct, {80012}), 0);
    EXPECT_EQ(code(cmd::MysteryAddKeyInstruct, {80254}), 0);
    EXPECT_EQ(code(cmd::MysteryAddKeyInstruct, {99999}), MysteryCode::NoSuchEntity);
    EXPECT_EQ(code(cmd::MysteryDelKeyInstruct, {80012}), 0);
    EXPECT_EQ(code(cmd::MysteryAddPassedNode, {80001}), 0);
    EXPECT_EQ(code(cmd::MysteryAddPassedNode, {70001}), MysteryCode::NoSuchNode) << "a node of another dungeon";
    // No instruction placed this monster, so the position report alone creates its entry, alive
    // with dis_miss 0.
    EXPECT_EQ(code(cmd::MysteryUpdateEntity, {kMonster, 120, 340}), 0);
    for (int twice = 0; twice < 2; ++twice) EXPECT_EQ(code(cmd::MysteryAddRunningLogic, {80013}), 0);
    EXPECT_EQ(code(cmd::MysteryAddRunningLogic, {80249}), 0);
    EXPECT_EQ(code(cmd::MysteryAddRunedLogic, {80013}), 0);
    // Only the dungeon's own processes are kept, so that no client can fill a run with made-up ones.
    EXPECT_EQ(code(cmd::MysteryAddRunningLogic, {99999}), MysteryCode::NoSuchEntity);
    EXPECT_EQ(code(cmd::MysteryAddRunedLogic, {99999}), MysteryCode::NoSuchEntity);
    // Takes the process off the running list only. It was also reported as run, and both lists of
    // run processes must still hold it.
    EXPECT_EQ(code(cmd::MysteryDelRunningLogic, {80013}), 0);

    // Reads everything back by the command that a resuming client uses, so the test covers what is
    // sent and not just what is stored.
    const MysteryDupState state = rival.ask(cmd::MysteryLoadData, {7});
    EXPECT_EQ(state.key_ins_list, std::vector<int64_t>{80254});
    EXPECT_EQ(state.passed_pos, std::vector<int>{80001});
    ASSERT_EQ(state.entity_list.size(), 1u);
    EXPECT_EQ(state.entity_list[0].x, 120);
    EXPECT_EQ(state.entity_list[0].y, 340);
    EXPECT_EQ(state.entity_list[0].dis_miss, 0);
    EXPECT_EQ(state.running_logic, std::vector<int64_t>{80249});
    EXPECT_EQ(state.runed_logic, std::vector<int64_t>{80013});
    EXPECT_EQ(state.runed_logic_his, std::vector<int64_t>{80013});
}

TEST_F(MysteryServer, ANewPlayerEndsTheOpeningByPassingItsDungeonOnce) {
    // Unlike the fixture's player, this one has no role yet and has passed no dungeon.
    Bot newcomer(server, "mystery_newcomer");
    const auto ask = [&](AnyCommand command, const Payload& payload) {
        newcomer.ask(Command<CodeReply>(command.id), payload);
        return newcomer.lastCode();
    };
    // Walks one node per command. A failed ASSERT inside leaves the lambda but not the test, so
    // the lines after a failed walk still run.
    const auto walk = [&](std::initializer_list<int> nodes) {
        for (int node : nodes) ASSERT_EQ(ask(cmd::MysteryPlayerMove, {counted(std::vector{node})}), 0) << node;
    };
    constexpr int kCharm = 10250;  // of what a novice starts with
    // The run is entered before the role exists, and creating the role must leave it running.
    ASSERT_EQ(ask(cmd::MysteryEnter, {6}), 0);
    ASSERT_EQ(ask(cmd::CreateRole, {1, "秘境新人"}), 0);
    EXPECT_EQ(newcomer.player().holds(AttrTriple::item(kCharm)), 0) << "the role alone ends nothing";
    EXPECT_EQ(newcomer.player().state<server::MysteryProgress>().runing_id, 6);
    // The role brings the first attendants, and the line-up view saves one before the first fight.
    const std::vector<int> first = server::strongestAttendants(newcomer.player(), 1);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(ask(cmd::DeployQueue, {0, int(E_DEPLOY_TYPE::ATTENDANT), counted(first), counted(std::vector<int64_t>{}),
                                     counted(std::vector<int64_t>{})}),
              0);

    // The first monster bars 70004; the boss, which the first pass condition names, bars 70006.
    ASSERT_EQ(ask(cmd::MysteryCheckInstruction, {70033}), 0);
    walk({70002, 70003});
    ASSERT_EQ(ask(cmd::MysteryKillMonster, {70033}), 0);
    walk({70004, 70005});
    EXPECT_EQ(ask(cmd::MysteryCheckCondition, {70538}), 0) << "the figure stands on 70005";
    ASSERT_EQ(ask(cmd::MysteryCheckInstruction, {70539}), 0);
    // The same condition is asked before and after the kill, so its two answers can differ only
    // through the boss's death.
    EXPECT_EQ(ask(cmd::MysteryCheckCondition, {70541}), MysteryCode::ConditionNotMet) << "the boss lives";
    ASSERT_EQ(ask(cmd::MysteryKillMonster, {70539}), 0);
    EXPECT_EQ(ask(cmd::MysteryCheckCondition, {70541}), 0);
    walk({70006, 70007, 70008});
    EXPECT_EQ(ask(cmd::MysteryCheckCondition, {70544}), 0);
    EXPECT_EQ(ask(cmd::MysteryCheckCondition, {404}), MysteryCode::NoSuchCondition);

    ASSERT_EQ(ask(cmd::MysteryCheckInstruction, {70545}), 0);
    // The pass pushes the new summary unasked: no dungeon running, and the passed one listed with
    // its score.
    const s2c_mystery_short_info pushed = newcomer.pushes(cmd::MysteryShortInfo).back();
    EXPECT_EQ(pushed.runing_id, 0);
    ASSERT_EQ(pushed.list.size(), 1u);
    EXPECT_EQ(pushed.list[0].id, 6);
    EXPECT_EQ(pushed.list[0].thru, 1);
    EXPECT_EQ(pushed.list[0].score, 2) << "the boss and the steps; two kills are not three";
    // The detail names the met conditions by their place, counted from 1. The third wants three
    // kills and this run made two, so 3 is absent.
    EXPECT_EQ(pushed.list[0].score_detail, std::vector<int>({1, 2}));
    const AttrTriple jade{E_CURRENCY_ATTR::MYSTERY_JADE};
    EXPECT_EQ(newcomer.player().holds(jade), 2) << "a jade for each moon";
    EXPECT_EQ(newcomer.ask(cmd::MysteryLoadData, {6}).id, 0);
    // The charms were 0 before the pass. The amount is kept to show that a second pass grants no
    // further ones.
    const int64_t charms = newcomer.player().holds(AttrTriple::item(kCharm));
    EXPECT_GT(charms, 0) << "the opening has ended";

    // Passing it again scores again but ends the opening no second time.
    ASSERT_TRUE(newcomer.passTheOpening());
    EXPECT_EQ(newcomer.pushes(cmd::MysteryShortInfo).back().runing_id, 0);
    EXPECT_EQ(newcomer.player().holds(AttrTriple::item(kCharm)), charms);
    // Jade is paid for moons that improve on the record. The second pass reaches 2 again, so the
    // purse stays at 2 and does not grow to 4.
    EXPECT_EQ(newcomer.player().holds(jade), 2) << "the same moons again win no jade";

    const s2c_mystery_short_info seeded = rival.ask(cmd::MysteryShortInfo, {0});
    ASSERT_EQ(seeded.list.size(), 1u);
    EXPECT_EQ(seeded.list[0].score, 3) << "the other players have passed it";
}

TEST_F(MysteryServer, OneRunOfDungeon7WinsItsThreeMoons) {
    ASSERT_EQ(code(cmd::MysteryEnter, {7}), 0);
    // The boss bars 80003, its guard 虎先锋 80005 and the mountain spirit 80007: each falls to the player who has just
    // passed the opening, and the three make the third moon.
    const struct {
        std::vector<int> walk;
        int64_t monster;
    } legs[] = {{{80002}, kMonster}, {{80003, 80004}, 80282}, {{80005, 80006}, 80284}, {{80007, 80008}, 0}};
    for (const auto& leg : legs) {
        for (int node : leg.walk) ASSERT_EQ(code(cmd::MysteryPlayerMove, {counted(std::vector{node})}), 0) << node;
        if (leg.monster == 0) continue;
        ASSERT_EQ(code(cmd::MysteryCheckInstruction, {leg.monster}), 0);
        const s2c_mystery_kill_monster kill = rival.ask(cmd::MysteryKillMonster, {leg.monster});
        ASSERT_EQ(rival.lastCode(), 0) << leg.monster;
        EXPECT_GT(kill.star, 0) << "monster " << leg.monster << " is beaten";
    }
    EXPECT_EQ(progress().run.left_count, 23) << "seven steps of thirty";
    ASSERT_EQ(code(cmd::MysteryCheckInstruction, {kPass}), 0);
    EXPECT_EQ(progress().runing_id, 0);
    EXPECT_EQ(progress().records[7].score_detail, std::vector<int>({1, 2, 3}));
}

TEST_F(MysteryServer, APassWithoutItsFirstConditionEndsNothing) {
    ASSERT_EQ(code(cmd::MysteryEnter, {7}), 0);
    // Indexing creates an empty record if there is none, so this reads 0 for a dungeon not yet
    // passed.
    const int before = progress().records[7].score;
    // Dungeon 7's pass instruction, at its last node; its boss still lives.
    const MysteryDupState state = rival.ask(cmd::MysteryLoadData, {7});
    // The report itself is accepted with code 0 even though the pass fails; the failure shows only
    // in the run that goes on and the score that stays.
    ASSERT_EQ(code(cmd::MysteryCheckInstruction, {kPass}), 0);
    EXPECT_EQ(progress().runing_id, 7) << "a loss is quit by the player";
    EXPECT_EQ(progress().records[7].score, before);
    EXPECT_EQ(state.id, 7);
}

TEST_F(MysteryServer, RepeatedReportsArePerformedOnce) {
    ASSERT_EQ(code(cmd::MysteryEnter, {9}), MysteryCode::Locked);
    // Writes the pass of dungeon 8 directly, which lifts the lock without playing that dungeon.
    progress().records[8] = {.score = 1, .thru = 1};
    ASSERT_EQ(code(cmd::MysteryEnter, {9}), 0);
    // The drawn number comes unasked, and a repeated report hears the same one.
    for (int report = 0; report < 3; ++report) ASSERT_EQ(code(cmd::MysteryCheckInstruction, {kRoll}), 0);
    const std::vector<s2c_mystery_trigger_res> drawn = rival.pushes(cmd::MysteryGearOpen);
    // Each report is answered with a push, so three are expected, while the run below keeps a
    // single result.
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].logic_id, kRoll);
    EXPECT_GE(drawn[0].res, 0);
    EXPECT_LE(drawn[0].res, 100);
    EXPECT_EQ(drawn[1].res, drawn[0].res);
    EXPECT_EQ(drawn[2].res, drawn[0].res);
    const MysteryDupState state = rival.ask(cmd::MysteryLoadData, {9});
    ASSERT_EQ(state.ins_res_list.size(), 1u);
    EXPECT_EQ(state.ins_res_list[0].res, drawn[0].res);
    // A range condition on it is judged by the number drawn.
    const int64_t low = kRoll + 2, high = kRoll + 5;
    EXPECT_EQ(code(cmd::MysteryCheckCondition, {drawn[0].res <= 49 ? low : high}), 0);
    EXPECT_EQ(code(cmd::MysteryCheckCondition, {drawn[0].res <= 49 ? high : low}), MysteryCode::ConditionNotMet);

    // The running list keeps a process once, however often a resume reports it.
    for (int report = 0; report < 2; ++report) ASSERT_EQ(code(cmd::MysteryAddRunningLogic, {kRoll - 2}), 0);
    EXPECT_EQ(rival.ask(cmd::MysteryLoadData, {9}).running_logic, std::vector<int64_t>{kRoll - 2});
}

TEST_F(MysteryServer, ALostFightIsNoKill) {
    makeTheBossTooStrong();
    ASSERT_EQ(code(cmd::MysteryEnter, {7}), 0);
    ASSERT_EQ(code(cmd::MysteryPlayerMove, {counted(std::vector{80002})}), 0);
    ASSERT_EQ(code(cmd::MysteryCheckInstruction, {kMonster}), 0);
    const s2c_mystery_kill_monster lost = rival.ask(cmd::MysteryKillMonster, {kMonster});
    ASSERT_EQ(rival.lastCode(), 0);
    ASSERT_EQ(rival.pushes(cmd::BattleFight).back().result, 0);
    EXPECT_EQ(lost.star, 0);
    // A lost fight still leaves a record, with 0 stars. Finding a monster in this list therefore
    // does not mean that it is dead.
    EXPECT_EQ(kills(progress().run), (Kills{{kMonster, 0}}));

    // He still bars 80003; neither the condition that waits for his death nor the first moon is met.
    EXPECT_EQ(code(cmd::MysteryPlayerMove, {counted(std::vector{80003})}), MysteryCode::NoWay);
    EXPECT_EQ(code(cmd::MysteryCheckCondition, {kBossDies}), MysteryCode::ConditionNotMet);
    const AttrTriple jade{E_CURRENCY_ATTR::MYSTERY_JADE};
    const int64_t jadeBefore = rival.player().holds(jade);
    ASSERT_EQ(code(cmd::MysteryCheckInstruction, {kPass}), 0);
    EXPECT_EQ(progress().runing_id, 7) << "the pass is a loss, which the player quits";
    // Asks with contains, since indexing would create the very record whose absence is checked.
    EXPECT_FALSE(progress().records.contains(7));
    EXPECT_EQ(rival.player().holds(jade), jadeBefore);

    // Fought again and won, he dies.
    replaceRows(MonsterConfig, "id", {});
    const s2c_mystery_kill_monster won = rival.ask(cmd::MysteryKillMonster, {kMonster});
    ASSERT_EQ(rival.lastCode(), 0);
    EXPECT_GT(won.star, 0);
    EXPECT_EQ(code(cmd::MysteryCheckCondition, {kBossDies}), 0);
}

TEST_F(MysteryServer, ThreeStarsOfAnEarlierRunAreNoKillUntilTheMonsterFalls) {
    // Dungeon 7 passed only by killing its boss with three stars.
    const MysteryRow& row = MysteryConfig.at(7);
    // Both conditions name the boss, so no moon can come from steps or other kills. The old row's
    // fields are read while the arguments are built, before the call replaces the rows, and the
    // reference is not used after it.
    replaceRows(MysteryConfig, "id",
                {{7, formatText(R"({"id": 7, "name": "%s", "show": 1, "pre_id": %s, "steps": %s, "cost_steps": 1, )"
                                R"("cost_soldier": 1, "condition": [[5, %s], [1, %s]]})",
                                row.name, row.pre_id, row.steps, kMonster, kMonster)}});
    // Must come before the enter, which copies the player's best stars into the new run's kill
    // records.
    arrange([&] { progress().kill_stars[7][kMonster] = 3; });
    ASSERT_EQ(code(cmd::MysteryEnter, {7}), 0);
    // The run lists the earlier stars, which the monster shows and by which it falls unfought.
    EXPECT_EQ(kills(rival.ask(cmd::MysteryLoadData, {7})), (Kills{{kMonster, 3}}));
    // The record says three stars, but no entity of this run is dead, so the condition stays
    // unmet.
    EXPECT_EQ(code(cmd::MysteryCheckCondition, {kBossDies}), MysteryCode::ConditionNotMet);
    ASSERT_EQ(code(cmd::MysteryCheckInstruction, {kPass}), 0);
    EXPECT_EQ(progress().runing_id, 7) << "no moon is won by a monster that still stands";

    // A death of fewer stars is no three-star kill.
    arrange([&] {
        progress().run.killed_monster = {{kMonster, 2}};
        // Now the boss is dead in this run but with 2 stars. The death alone does not meet the
        // first pass condition, so the run goes on.
        progress().run.entity_list = {{.logic_id = kMonster, .dis_miss = 2, .block = 80003}};
    });
    ASSERT_EQ(code(cmd::MysteryCheckInstruction, {kPass}), 0);
    EXPECT_EQ(progress().runing_id, 7);

    // Returns the run to how the enter left it: the earlier stars listed and no entity, so the
    // kill below starts from a living monster.
    arrange([&] {
        progress().run.killed_monster = {{kMonster, 3}};
        progress().run.entity_list.clear();
    });
    ASSERT_EQ(code(cmd::MysteryPlayerMove, {counted(std::vector{80002})}), 0);
    // Counted before the kill, so that an unchanged number afterwards proves that no battle was
    // played.
    const size_t fights = rival.pushes(cmd::BattleFight).size();
    const s2c_mystery_kill_monster kill = rival.ask(cmd::MysteryKillMonster, {kMonster});
    ASSERT_EQ(rival.lastCode(), 0);
    EXPECT_EQ(kill.star, 3);
    EXPECT_EQ(rival.pushes(cmd::BattleFight).size(), fights) << "a three-star monster falls unfought";
    EXPECT_EQ(code(cmd::MysteryCheckCondition, {kBossDies}), 0);
    ASSERT_EQ(code(cmd::MysteryCheckInstruction, {kPass}), 0);
    EXPECT_EQ(progress().runing_id, 0);
    EXPECT_EQ(progress().records[7].score_detail, std::vector<int>({1, 2}));
}

/// Every condition of every dungeon's files (32250) and every pass condition of the catalogue is judged by what the
/// run itself has done: the kill records that a run begins with, and those that lost fights leave, meet none of them,
/// and a death in the run meets each that waits for it.
TEST_F(MysteryServer, WhatEarlierRunsAndLostFightsRecordMeetsNoConditionOfANewRun) {
    using Type = MS_INSTRUCT_TYPE;
    int deathsAwaited = 0;
    for (const int dungeonId : MysteryConfig.getIds()) {
        std::vector<MysteryCondition> conditions;
        std::vector<int64_t> passes;
        // Three views of the same monsters: best as an enter would list them from earlier runs,
        // lost as lost fights record them, dead as entities that fell in this run.
        std::vector<rec_mystery_kill> best, lost;
        std::vector<DupEntityState> dead;
        forEachMysteryProcess(dungeonId, [&](const MysteryAreaPlace&, const MysteryProcess& process) {
            conditions.insert(conditions.end(), process.cdns.begin(), process.cdns.end());
            for (const MysteryInstruct& instruct : process.inss) {
                if (instruct.type == int(Type::ePass_Dup)) passes.push_back(instruct.logicId);
                if (instruct.type != int(Type::eCall_Monster)) continue;
                best.push_back({instruct.logicId, 3});
                lost.push_back({instruct.logicId, 0});
                // The fourth parameter of the instruction, index 3, is the node that the monster
                // bars.
                dead.push_back({.logic_id = instruct.logicId, .dis_miss = 2, .block = instruct.intParam(3)});
            }
        });
        // Without monsters the variants would all be the same run, so there is nothing to compare.
        if (dead.empty()) continue;
        // A run just entered and so changed: the code of each condition, then the moons that its passes score.
        const auto judge = [&](const std::function<void(MysteryDupState&)>& change) {
            arrange([&] {
                // Drops the run of the previous call, which would refuse the next enter, and the
                // records, whose score would otherwise be read as this run's.
                progress().runing_id = 0;
                progress().records.clear();
                // A pre_id of 0 means that no dungeon comes before, so nothing has to be marked as
                // passed.
                if (const int before = MysteryConfig.at(dungeonId).pre_id) progress().records[before].thru = 1;
                // The cave at the level that a dungeon after another asks for.
                const AttrTriple cave{E_ROLE_ATTR_TYPE::BUILDING, toInt(E_BUILDING_TYPE::DONGFU), 0};
                const int64_t level = rival.player().holds(cave);
                // Grants only what is lacking: at level 3 with 5 wanted, 2 are added. A level that
                // is already high enough from an earlier dungeon is left alone.
                if (const int wanted = MysteryConfig.at(dungeonId).unlock; level < wanted)
                    rival.player().grant({cave.withNum(wanted - level)});
            });
            EXPECT_EQ(code(cmd::MysteryEnter, {dungeonId}), 0) << dungeonId;
            // Applied after the enter, because entering fills the kill records and would undo a
            // change made earlier.
            arrange([&] { change(progress().run); });
            std::vector<int> codes;
            for (const MysteryCondition& condition : conditions)
                codes.push_back(code(cmd::MysteryCheckCondition, {condition.logicId}));
            for (const int64_t pass : passes) {
                // A pass that succeeds ends the run, so the remaining pass instructions are
                // skipped.
                if (progress().runing_id == dungeonId) code(cmd::MysteryCheckInstruction, {pass});
            }
            const auto record = progress().records.find(dungeonId);
            // The score goes last, behind one code per condition, so index i of the result belongs
            // to conditions[i] and back() is the score. No record counts as 0.
            codes.push_back(record == progress().records.end() ? 0 : record->second.score);
            return codes;
        };
        // The baseline is a run without kill records. Whatever it meets, such as a condition that
        // waits for no kill, the next two variants must meet as well, and nothing more.
        const std::vector<int> fresh = judge([](MysteryDupState& run) { run.killed_monster.clear(); });
        EXPECT_EQ(judge([&](MysteryDupState& run) { run.killed_monster = best; }), fresh)
            << "dungeon " << dungeonId << " with three stars of earlier runs";
        EXPECT_EQ(judge([&](MysteryDupState& run) { run.killed_monster = lost; }), fresh)
            << "dungeon " << dungeonId << " after lost fights";

        // Stars and dead entities together, since a pass condition may ask for a three-star kill
        // and not just a death.
        const std::vector<int> killed = judge([&](MysteryDupState& run) {
            run.killed_monster = best;
            run.entity_list = dead;
        });
        for (size_t index = 0; index < conditions.size(); ++index) {
            if (conditions[index].type != int(MS_CONDITION_TYPE::eMonster_Die)) continue;
            EXPECT_EQ(killed[index], 0) << "dungeon " << dungeonId << ": condition " << conditions[index].logicId;
            ++deathsAwaited;
        }
        // The first condition decides whether a pass counts at all. Its leading number is the
        // type, and only the two types that a kill satisfies are expected to score here.
        const std::vector<int>& first = MysteryConfig.at(dungeonId).condition.front();
        if (!passes.empty() && (first[0] == int(MS_PASS_CDN_TYPE::eKill_Boss) ||
                                first[0] == int(MS_PASS_CDN_TYPE::eMaxstar_kill))) {
            EXPECT_GT(killed.back(), 0) << "dungeon " << dungeonId << " passes once its boss has died";
            ++deathsAwaited;
        }
    }
    // Guards against an empty success: if no dungeon had a condition waiting for a death, the
    // checks above would be skipped and the test would prove nothing.
    EXPECT_GT(deathsAwaited, 0);
}

}  // namespace
