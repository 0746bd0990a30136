#include "protocol/mystery.h"
#include "server/features/attendant.h"
#include "server/features/mystery.h"
#include "support/Journey.h"

namespace {

// Dungeon 8: a stele's word question (90163) blocking 90002, the painting's master (90095) blocking 90003, a trial's
// gate (90169, trial 1001, a demon attendant wanted) blocking the side nook 90009 off 90005, the painting (90132, puzzle 1, item 1 in its one hole) blocking 90006 until
// it is solved (90194 clears it), and by the entrance a choice of two answers (90183) blocking the nook 90181, which
// the second answer clears by 90191.
constexpr int64_t kStele = 90163, kSteleGone = 90167, kGate = 90169, kPainting = 90132, kPaintingGone = 90194,
                  kChoice = 90183, kChoiceGone = 90191, kBoss = 90095;

/// A second player, who has passed dungeon 7, in a run of dungeon 8.
class MysteryGearServer : public Journey {
protected:
    MysteryGearServer() : rival(server) {}
    void SetUp() override {
        Journey::SetUp();
        progress().records[7] = {.score = 3, .thru = 1};
        ASSERT_EQ(code(cmd::MysteryEnter, {8}), 0);
    }

    server::MysteryProgress& progress() { return rival.player().state<server::MysteryProgress>(); }
    int code(AnyCommand command, const Payload& payload) {
        rival.ask(Command<CodeReply>(command.id), payload);
        return rival.lastCode();
    }
    /// The answer's result, or -1 with the refusal's code in `refused`.
    int open(int64_t gear, const std::vector<int64_t>& answers) {
        const s2c_mystery_trigger_res reply = rival.ask(cmd::MysteryGearOpen, {gear, counted(answers)});
        refused = rival.lastCode();
        return refused == 0 ? reply.res : -1;
    }
    void walk(const std::vector<int>& path) {
        for (int node : path) ASSERT_EQ(code(cmd::MysteryPlayerMove, {counted(std::vector{node})}), 0) << node;
    }
    void hold(int item, int count) { progress().run.items.push_back({.id = item, .num = count}); }
    /// Beats the painting's master, who bars 90003, and walks on to 90005, from which the side nook 90009 leads off:
    /// beaten with three stars before, he falls without a fight.
    void beatTheBoss() {
        progress().kill_stars[8][kBoss] = 3;
        walk({90002});
        ASSERT_EQ(code(cmd::MysteryCheckInstruction, {kBoss}), 0);
        ASSERT_EQ(code(cmd::MysteryKillMonster, {kBoss}), 0);
        walk({90003, 90004, 90005});
    }

    Bot rival;
    int refused = 0;
};

TEST_F(MysteryGearServer, AWordQuestionTakesTheClientsVerdictUntilItIsRight) {
    EXPECT_EQ(open(kStele, {0}), 0);
    EXPECT_EQ(open(kStele, {}), 0) << "no verdict is a wrong one";
    EXPECT_EQ(open(kStele, {1}), 1);
    EXPECT_EQ(open(kStele, {1}), -1);
    EXPECT_EQ(refused, MysteryCode::AlreadyDone);
    const MysteryDupState state = rival.ask(cmd::MysteryLoadData, {8});
    ASSERT_EQ(state.ins_res_list.size(), 1u);
    EXPECT_EQ(state.ins_res_list[0].logic_id, kStele);
    EXPECT_EQ(state.ins_res_list[0].res, 1);

    // Gone from the map, a gear answers no more; nor does one of another dungeon.
    ASSERT_EQ(code(cmd::MysteryCheckInstruction, {kSteleGone}), 0);
    EXPECT_EQ(open(kStele, {1}), -1);
    EXPECT_EQ(refused, MysteryCode::NoSuchEntity);
    EXPECT_EQ(open(80163, {1}), -1);
    EXPECT_EQ(refused, MysteryCode::NoSuchEntity);
}

TEST_F(MysteryGearServer, AnAcceptedAnswerTakesAStepAndOneThatTheStepsCannotPayLosesTheRun) {
    const int left = progress().run.left_count;
    EXPECT_EQ(open(kChoice, {3}), -1);
    EXPECT_EQ(progress().run.left_count, left) << "a refused answer takes nothing";
    EXPECT_EQ(open(kChoice, {1}), 1);
    EXPECT_EQ(progress().run.left_count, left - 1);
    ASSERT_FALSE(rival.pushes(cmd::MysteryLeftCount).empty());
    EXPECT_EQ(rival.pushes(cmd::MysteryLeftCount).back().left_count, left - 1);

    progress().run.left_count = 0;
    EXPECT_EQ(open(kStele, {0}), 0);
    EXPECT_EQ(rival.pushes(cmd::MysteryLeftCount).back().left_count, -1);
    EXPECT_EQ(open(kStele, {1}), -1) << "the run is lost";
    EXPECT_EQ(refused, MysteryCode::NoStepsLeft);
}

TEST_F(MysteryGearServer, AChoiceAnswersWithThePlaceChosenAndClearsItsNook) {
    ASSERT_EQ(code(cmd::MysteryCheckInstruction, {kChoice}), 0) << "the stone is placed";
    EXPECT_EQ(code(cmd::MysteryPlayerMove, {counted(std::vector{90181})}), MysteryCode::NoWay);
    EXPECT_EQ(open(kChoice, {3}), -1) << "two answers only";
    EXPECT_EQ(refused, MysteryCode::NoSuchAnswer);
    EXPECT_EQ(open(kChoice, {}), 0) << "none chosen";
    EXPECT_EQ(open(kChoice, {2}), 2);
    ASSERT_EQ(code(cmd::MysteryCheckInstruction, {kChoiceGone}), 0);
    walk({90181});
}

TEST_F(MysteryGearServer, ATrialWantsOwnedAttendantsWithinItsSlotsAndDrawsOnce) {
    EXPECT_EQ(open(kGate, {2102}), -1) << "the gate stands beyond the stele and the boss";
    EXPECT_EQ(refused, MysteryCode::NotBeside);
    beatTheBoss();
    server::placeAttendant(rival.player(), 2102);
    server::placeAttendant(rival.player(), 2101);
    rival.player().state<server::Attendants>().owned.erase(2103);
    const struct {
        std::vector<int64_t> sent;
        const char* why;
    } refusals[] = {{{}, "nobody"}, {{2103}, "not owned"}, {{2102, 2101}, "one slot"}, {{2102, 2102}, "twice"}};
    for (const auto& [sent, why] : refusals) {
        EXPECT_EQ(open(kGate, sent), -1) << why;
        EXPECT_EQ(refused, MysteryCode::NoSuchAnswer) << why;
    }
    // A demon of any strength takes the whole of the first result's weight.
    EXPECT_EQ(open(kGate, {2102}), 1);
    EXPECT_EQ(open(kGate, {2102}), -1);
    EXPECT_EQ(refused, MysteryCode::AlreadyDone) << "a trial is answered once";
}

TEST_F(MysteryGearServer, AnotherKindOfAttendantFailsTheTrial) {
    beatTheBoss();
    server::placeAttendant(rival.player(), 2101);
    EXPECT_EQ(open(kGate, {2101}), 2) << "no demon: the remainder row alone weighs";
}

TEST_F(MysteryGearServer, APictureWantsHeldItemsInEachHoleAndTheExpectedOnes) {
    beatTheBoss();
    ASSERT_EQ(code(cmd::MysteryCheckInstruction, {kPainting}), 0) << "the painting is placed";
    EXPECT_EQ(code(cmd::MysteryPlayerMove, {counted(std::vector{90006})}), MysteryCode::NoWay);
    EXPECT_EQ(open(kPainting, {1}), -1);
    EXPECT_EQ(refused, MysteryCode::ItemMissing);
    hold(2, 1);
    EXPECT_EQ(open(kPainting, {2, 2}), -1);
    EXPECT_EQ(refused, MysteryCode::NoSuchAnswer) << "one hole";
    EXPECT_EQ(open(kPainting, {2}), 0);
    EXPECT_EQ(open(kPainting, {0}), 0) << "an empty hole is wrong";
    hold(1, 1);
    EXPECT_EQ(open(kPainting, {1}), 1);
    EXPECT_EQ(open(kPainting, {1}), -1);
    EXPECT_EQ(refused, MysteryCode::AlreadyDone);
    // Solved, it gives way to the road beyond.
    ASSERT_EQ(code(cmd::MysteryCheckInstruction, {kPaintingGone}), 0);
    walk({90006});
}

}  // namespace
