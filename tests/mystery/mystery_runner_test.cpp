/*
 * Runs a dungeon instance on small scripted processes and checks the messages that reach the
 * server, the instance's own run state and the progress the server keeps. A test first swaps in
 * its area with `script`, then gets the instance from `enter`, moves the figure with `arrive` and
 * lets time pass with `player.wait`. `sent` hands back what has come in since its last call, so
 * each call also sets the starting point of the next check. The helpers wait too, and their time
 * counts towards the steps' waits.
 */
#include "config/ConfigCom.h"
#include "config/MysteryDupData.h"
#include "protocol/mystery.h"
#include "server/features/mystery.h"
#include "support/Journey.h"
#include "support/Overheard.h"
#include "types/GlobalEvent.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"
#include "ui/mystery/mysteryLogic/MysteryLogicNode.h"
#include "ui/mystery/mysteryLogic/entity/mysteryPlayer.h"

namespace {

// Dungeon 7 with its area replaced by a small script: the entry 80001, then 80002 and 80003 in a row.
constexpr int kEntry = 80001, kNext = 80002, kLast = 80003;
using Sent = std::vector<std::pair<int, Value>>;

std::pair<int, Value> msg(int command, int64_t logicId) {
    return {command, Value(logicId)};
}

/// Processes as `(id, type, conditions, instructions)`, conditions as `(id, type, params)` and instructions as
/// `(id, type, params, time, skip)`, all in the JSON of the area records.
std::string process(int id, int type, const std::string& cdns, const std::string& inss) {
    // The lists are pasted in as raw JSON: several entries need commas between them, and an empty
    // string gives an empty list. The process sits at the entry even when its condition names
    // another node.
    return formatText(R"({"logicId": %d, "posNode": 80001, "type": %d, "cdns": [%s], "inss": [%s]})", id, type, cdns,
                      inss);
}
std::string cdn(int id, int type, const std::string& params) {
    // `params` is raw JSON as well, so a text parameter must bring its own quotes.
    return formatText(R"({"logicId": %d, "type": %d, "params": [%s]})", id, type, params);
}
// `time` is in milliseconds: 1500 holds the next step back for 1.5 s.
std::string ins(int id, int type, const std::string& params = "", int time = 0, int skip = 0) {
    return formatText(R"({"logicId": %d, "type": %d, "params": [%s], "time": %d, "skip": %d})", id, type, params, time,
                      skip);
}

class MysteryRunner : public Journey {
protected:
    /// The area's processes, all at the entry.
    void script(const std::vector<std::string>& processes) {
        std::string list;
        for (const std::string& one : processes) list += (list.empty() ? "" : ",") + one;
        // An id divided by 10000 gives its area, so node 80001 belongs to area 8.
        ConfigCom::substituteFile(mysteryDataFile("dupAreaConfig8"), R"({"tNodeList": {
            "80001": {"logicId": 80001, "x": 0, "y": 0, "nexts": [80002], "process": [)" +
                                                                         list + R"(]},
            "80002": {"logicId": 80002, "x": 300, "y": 0, "lasts": [80001], "nexts": [80003]},
            "80003": {"logicId": 80003, "x": 600, "y": 0, "lasts": [80002]}}})");
    }
    MysteryInstance* enter() {
        Game.mysteryLogicCom->reqEnterMysteryDup(7);
        // A process without conditions starts within this half second, so its waits are already
        // running when the test gets the instance.
        player.wait(0.5);
        return Game.mysteryLogicCom->getCurInstance();
    }
    /// The instance messages sent since the last call, but the moves.
    Sent sent() {
        player.wait(0.2);
        // This is the whole history each time; `seen_` marks how much of it earlier calls
        // returned.
        Sent all = server.receivedBetween(32201, 32254);
        // The clamp keeps the start within the list should it be shorter than `seen_`.
        Sent fresh(all.begin() + std::min(all.size(), seen_), all.end());
        seen_ = all.size();
        return fresh;
    }
    /// The figure walks one link, as the server judges it, and arrives.
    void arrive(MysteryInstance& instance, int node) {
        Game.mysteryLogicCom->reqPlayerMove({node});
        player.wait(0.1);
        // The arrival is reported directly, without waiting for the figure to walk, so processes
        // that wait for this node start here, after the 0.1 s above.
        instance.onEntityMoveToNode(*instance.getOwner(), node);
    }

    server::MysteryProgress& progress() { return me().state<server::MysteryProgress>(); }

    size_t seen_ = 0;
};

TEST_F(MysteryRunner, AProcessReportsItsStepsInOrderWithItsWaits) {
    constexpr int P = 80010, C = 80011, Empty = 80020;
    script({process(P, 2, cdn(C, 3, "80002"),
                    ins(80012, 9) + "," + ins(80013, 8, "80003, 1") + "," + ins(80014, 11, "80002, 1500", 1500) + "," +
                        ins(80015, 1, "", 5800) + "," + ins(80016, 8, "80003, 0") + "," + ins(80017, 10) + "," +
                        ins(80018, 35)),
            process(Empty, 2, "", "")});
    MysteryInstance* instance = enter();
    ASSERT_TRUE(instance);
    // The empty process ran at the arrival on the entry.
    EXPECT_EQ(sent(), (Sent{msg(32253, Empty), msg(32252, Empty), msg(32254, Empty)}));

    arrive(*instance, kNext);
    // The node left comes first, then the condition met, the start of the process and its steps.
    // The third step reports nothing, and its 1.5 s hold back the rest.
    EXPECT_EQ(sent(), (Sent{msg(32207, kEntry), msg(32250, C), msg(32253, P), msg(32204, 80012), msg(32251, 80013)}));
    EXPECT_TRUE(instance->checkNodeIsBlock(kLast));
    player.wait(1.5);
    // The index counts from one: 1.7 s after the arrival the 1.5 s wait is over and the fourth
    // step is in its 5.8 s.
    EXPECT_EQ(instance->getRunLogicNode(P)->getCurInstructIdx(), 4);
    // The two waits end 7.3 s after the arrival; this brings the clock to 7.6 s.
    player.wait(5.9);
    EXPECT_EQ(sent(), (Sent{msg(32251, 80016), msg(32204, 80017), msg(32251, 80018), msg(32252, P), msg(32254, P)}));
    EXPECT_FALSE(instance->isLogicNodeRunning(P));
    EXPECT_EQ(instance->getSaveLogicList(), (std::vector<int64_t>{80012, 80017}));
    EXPECT_EQ(progress().run.key_ins_list, (std::vector<int64_t>{80012, 80017}));
    EXPECT_EQ(progress().run.runed_logic_his, (std::vector<int64_t>{Empty, P}));
}

TEST_F(MysteryRunner, AResumeRepeatsTheCurrentStepAndItsWaitAndForgetsTheOldWait) {
    constexpr int P = 80010;
    script({process(P, 2, "", ins(80011, 1, "", 1000) + "," + ins(80012, 8, "80003, 1", 2000) + "," + ins(80013, 35))});
    MysteryInstance* instance = enter();
    ASSERT_TRUE(instance);
    player.wait(1.5);
    EXPECT_EQ(sent(), (Sent{msg(32253, P), msg(32251, 80012)}));
    Game.mysteryLogicCom->tryToPauseDup();
    player.wait(1.0);
    Game.mysteryLogicCom->resumeDup();
    EXPECT_EQ(sent(), (Sent{msg(32251, 80012)})) << "the step runs again, with its report";
    // With the 0.2 s in each `sent`, 1.9 s have passed since the resume at the next check, just
    // short of the repeated 2 s wait; the 0.7 s after it go past the end.
    player.wait(1.5);
    EXPECT_EQ(sent(), Sent{}) << "the first wait would have ended here";
    player.wait(0.7);
    EXPECT_EQ(sent(), (Sent{msg(32251, 80013), msg(32252, P), msg(32254, P)}));
    EXPECT_EQ(progress().run.block_list, std::vector<int>{kLast}) << "reported twice, performed once";
}

TEST_F(MysteryRunner, AReplayedProcessSkipsItsMarkedStepsAndAStorysEndComesAfterAHundredthOfASecond) {
    constexpr int P = 80010, Waiting = 80020;
    // A loop process, launched again after its first run: the second run is a replay.
    script({process(P, 3, cdn(80011, 3, "80002"),
                    ins(80012, 9, "", 0, 1) + "," + ins(80013, 32, "\"标题\", 1", 1500, 1) + "," +
                        ins(80014, 28, "4242", 0, 1) + "," + ins(80015, 11, "80001, 1000", 1000)),
            process(Waiting, 3, cdn(80021, 5, "4242"), ins(80022, 35))});
    MysteryInstance* instance = enter();
    ASSERT_TRUE(instance);
    Overheard<int> titles(GlobalEvent::MYSTERY_TITLE_ACTION);
    arrive(*instance, kNext);
    // The first run waits 1.5 s for the title and 1 s in its last step, 2.5 s in all.
    player.wait(2.6);
    EXPECT_EQ(titles.take(), 1u);
    EXPECT_FALSE(instance->isLogicNodeRunning(P));
    // Drops the first run's messages, among them the record of 80012 that the replay must not send
    // again.
    sent();

    // The next dispatch relaunches it; the following arrival meets it again.
    arrive(*instance, kLast);
    arrive(*instance, kNext);
    EXPECT_EQ(titles.take(), 0u) << "the title is left out";
    // No time has passed since the arrival: the two skipped steps before the story took none, not
    // even the title's 1.5 s.
    EXPECT_EQ(instance->getRunLogicNode(P)->getCurInstructIdx(), 3);
    player.wait(0.05);
    EXPECT_EQ(instance->getRunLogicNode(P)->getCurInstructIdx(), 4) << "the story is left out for 0.01 s";
    const Sent after = sent();
    EXPECT_NE(std::ranges::find(after, msg(32251, 80022)), after.end()) << "its end meets the waiting process";
    EXPECT_EQ(std::ranges::count(after, msg(32204, 80012)), 0) << "a skipped step records nothing";
}

TEST_F(MysteryRunner, AJumpRunsWithoutConditionsAndAPassStopsEverything) {
    constexpr int P = 80010, Prefix = 80020, Other = 80030;
    script({process(P, 2, cdn(80011, 3, "80003"), ins(80012, 35) + "," + ins(80013, 6, "0") + "," + ins(80014, 35)),
            process(Prefix, 1, "", ins(80021, 9)), process(Other, 2, cdn(80031, 3, "80003"), ins(80032, 35))});
    MysteryInstance* instance = enter();
    ASSERT_TRUE(instance);
    const Sent first = sent();
    EXPECT_EQ(std::ranges::count(first, msg(32204, 80021)), 0) << "a prefix process saves nothing";
    MysteryLogicNode* runner = instance->getRunLogicNode(P);
    ASSERT_TRUE(runner);
    // Steps are numbered from one here, so 0 starts nothing and the index stays at -1.
    runner->jumpToExcInstruct(0);
    EXPECT_EQ(runner->getCurInstructIdx(), -1);
    runner->jumpToExcInstruct(1);
    // The process still waits for an arrival at 80003, yet the jump runs it from its first step.
    // The step after the pass, 80014, is never reported.
    EXPECT_EQ(sent(), (Sent{msg(32251, 80012), msg(32251, 80013)})) << "no 32253, and the pass ends the run";
    EXPECT_EQ(instance->getState(), MS_INSTANCE_STATE::eFinish);
    arrive(*instance, kNext);
    // Not even the node left is reported, as it is on an arrival during a run.
    EXPECT_EQ(sent(), Sent{}) << "nothing runs after the pass";
}

}  // namespace
