// The task store: how lists and pushes sort into kinds, the red counts, the daily list, the achievement bar's end,
// the world-area states and the chests' timers.
#include "config/CultivatedChestConfig.h"
#include "config/WorldMapConfig.h"
#include "lib/TimeEx.h"
#include "protocol/slg.h"
#include "support/GameTest.h"
#include "types/SlgType.h"
#include "ui/task/AchRewardView.h"
#include "ui/task/DailyTaskHandler.h"
#include "ui/task/TaskDB.h"

namespace {

// The fixture reaches the game's own store rather than a copy, hands it server messages as plain
// structs, and reads the outcome back through the store's getters.
class TaskStore : public GameTest {
protected:
    TaskDB& store() { return *Game.taskDB; }
    // The defaults describe a task accepted but not yet done, so a test names a state only where
    // it matters.
    static TaskData task(int id, TaskState state = TaskState::Got, int64_t progress = 0) {
        return {.id = id, .state = state, .progress = progress};
    }
    // Stands for the full task list. A kind left out is sent as an empty list, so the message
    // always carries all three kinds.
    void take(const TaskListWire& daily, const TaskListWire& ach = {}, const TaskListWire& area = {}) {
        store().onProtocol(s2c_task_list{.task_daily = daily, .task_ach = ach, .task_world_area = area});
    }
    // Returns the store's own answer, which is false when the push was dropped.
    bool push(TaskType kind, const TaskListWire& changed) {
        return store().onProtocol(s2c_task_update{.type = kind, .task = changed});
    }
};

TEST_F(TaskStore, APushBeforeTheFirstListIsDroppedAndAfterItApplied) {
    EXPECT_FALSE(push(TaskType::Daily, {.accept_task = {task(100, TaskState::CanSubmit)}}));
    // A task the store does not know reads as CantGet, which shows that the dropped push left
    // nothing behind.
    EXPECT_EQ(store().getTaskStatus(TaskType::Daily, 100), TaskState::CantGet);
    // The first list names another task on purpose: its arrival is what lets pushes through, and
    // 100 can then come only from the push.
    take({.accept_task = {task(101)}});
    EXPECT_TRUE(push(TaskType::Daily, {.accept_task = {task(100, TaskState::CanSubmit)}}));
    EXPECT_EQ(store().getTaskStatus(TaskType::Daily, 100), TaskState::CanSubmit);
    // Task 101 is merely in progress, so 100 alone is counted.
    EXPECT_EQ(store().getRedNum(TaskType::Daily), 1);
    EXPECT_EQ(store().getTotalRedNum(), 1);
}

TEST_F(TaskStore, AchievementIdsOfTypeTenAreDaoHangTasks) {
    // Both ids arrive in the one achievement list, and the store splits them into two groups.
    take({}, {.accept_task = {task(201, TaskState::CanSubmit), task(1001, TaskState::CanSubmit)}});
    EXPECT_TRUE(store().getTaskGroup(TaskType::Achieve).accept_task.contains(201));
    EXPECT_FALSE(store().getTaskGroup(TaskType::Achieve).accept_task.contains(1001));
    EXPECT_TRUE(store().getTaskGroup(TaskType::DaoHang).accept_task.contains(1001));

    // Finishing a DaoHang id under the achievement kind moves it to the DaoHang group, and both counts follow.
    push(TaskType::Achieve, {.sumbit_list = {1001}});
    EXPECT_EQ(store().getTaskStatus(TaskType::DaoHang, 1001), TaskState::Finish);
    EXPECT_EQ(store().getRedNum(TaskType::DaoHang), 0);
    // Achievement 201 is still claimable, so its count stays at 1 while the DaoHang count falls to
    // 0.
    EXPECT_EQ(store().getRedNum(TaskType::Achieve), 1);
}

TEST_F(TaskStore, AFinishedTaskSentAgainAsAcceptedStaysFinished) {
    take({.sumbit_list = {100}});
    push(TaskType::Daily, {.accept_task = {task(100, TaskState::CanSubmit)}});
    EXPECT_EQ(store().getTaskStatus(TaskType::Daily, 100), TaskState::Finish);
    // The push carried progress 0, yet the finished task reads 1.
    EXPECT_EQ(store().getTaskProgress(TaskType::Daily, 100), 1);
    const auto rows = store().getTaskShowList(TaskType::Daily);
    // The id came both as finished and as accepted, and must still give a single row.
    EXPECT_EQ(std::ranges::count_if(rows, [](const TaskShowRow& row) { return row.id == 100; }), 1);
    EXPECT_EQ(store().getCurAct(), 5);
}

TEST_F(TaskStore, TheDailyListGoesClaimableInProgressLockedFinished) {
    // The ids are chosen against the expected order: 100 is the lowest but goes last, and 105 goes
    // ahead of 104.
    take({.accept_task = {task(104), task(105, TaskState::CanSubmit)}, .sumbit_list = {100}});
    std::vector<std::pair<int, TaskState>> shown;
    for (const TaskShowRow& row : store().getTaskShowList(TaskType::Daily)) shown.emplace_back(row.id, row.state);
    // Locked tasks may stand between those in progress and the finished one, so the finished row
    // is looked for at the back and not at a fixed index.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.front(), std::pair(105, TaskState::CanSubmit));
    EXPECT_EQ(shown[1], std::pair(104, TaskState::Got));
    EXPECT_EQ(shown.back(), std::pair(100, TaskState::Finish));
}

TEST_F(TaskStore, VipTasksShowDoneOrNotDone) {
    // For this task the text follows the state and ignores the progress: 7 still shows as 0, and
    // below a claimable task with progress 0 shows as 1.
    EXPECT_EQ(DailyTaskHandler::progressText({.id = 250, .state = TaskState::Got, .progress = 7}), "(0/1)");
    EXPECT_EQ(DailyTaskHandler::progressText({.id = 250, .state = TaskState::CanSubmit, .progress = 0}), "(1/1)");
    EXPECT_EQ(DailyTaskHandler::progressText({.id = 250, .state = TaskState::Finish}), "(1/1)");
    // An ordinary task shows its real progress against its target.
    EXPECT_EQ(DailyTaskHandler::progressText({.id = 104, .state = TaskState::Got, .progress = 2}), "(2/3)");
}

TEST_F(TaskStore, BoxesAndStagesCountTheirClaimable) {
    store().setBoxList({{1, BoxState::CanGet}, {2, BoxState::CanGet}, {3, BoxState::CantGet}});
    EXPECT_EQ(store().getBoxRedNum(), 2);
    store().setBoxState(1, BoxState::Got);
    // Claiming the same box twice must lower the count once only, from 2 to 1.
    store().setBoxState(1, BoxState::Got);
    // Box 9 is not in the list, so setting its state neither adds it nor changes the count.
    store().setBoxState(9, BoxState::CanGet);
    EXPECT_EQ(store().getBoxRedNum(), 1);
    EXPECT_FALSE(store().getBoxState(9));

    store().setAchList({{1, BoxState::Got}, {2, BoxState::CanGet}, {3, BoxState::CantGet}});
    EXPECT_EQ(store().getAchRedNum(), 1);
    // One box and one stage are left to claim, and the total adds the two.
    EXPECT_EQ(store().getTotalRedNum(), 2);
    // Stages of 20, 50 and 100: the first claimed, the second reached.
    std::vector<int> order;
    for (const AchRewardView::Stage& stage : AchRewardView::sortedStages()) order.push_back(stage.score);
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[0], 50);
    EXPECT_EQ(order[1], 100);
    EXPECT_EQ(order.back(), 20);
}

TEST_F(TaskStore, TheAchievementBarAimsAtTheNextStage) {
    store().setAchList({{1, BoxState::CanGet}, {2, BoxState::CantGet}});
    EXPECT_EQ(store().getCurStageAch(10), 20);
    // A stage that is reached but unclaimed remains the aim, even at exactly its score.
    EXPECT_EQ(store().getCurStageAch(20), 20);
    store().setAchState(1, BoxState::Got);
    EXPECT_EQ(store().getCurStageAch(20), 50) << "exactly a claimed stage's score aims at the next";
    EXPECT_EQ(store().getCurStageAch(30), 50);
    // Past every stage the bar stays at the last stage's score, so it always has an end.
    EXPECT_EQ(store().getCurStageAch(100000), TaskAchAwardConfig.at(TaskAchAwardConfig.getIds().back()).score);
}

TEST_F(TaskStore, WorldAreaTasksRaiseOnlyTheAreaFlag) {
    const WorldAreaRow& area = WorldAreaConfig.at(1);
    ASSERT_FALSE(area.tasks.empty());
    TaskListWire tasks;
    // Every task of the area is made claimable, so that the area as a whole reads as claimable.
    for (const int id : area.tasks) tasks.accept_task.push_back(task(id, TaskState::CanSubmit));
    take({}, {}, tasks);
    EXPECT_EQ(store().getSlgWorldAreaState(1), TaskState::CanSubmit);
    EXPECT_FALSE(store().getSlgWorldAreaState(SpeicialAreaId));
    EXPECT_TRUE(store().getSlgWorldAreaRedFlag());
    // The area's claimable tasks raise their own flag but stay out of the total.
    EXPECT_EQ(store().getTotalRedNum(), 0);

    // The tasks are still claimable here, so the Finish state comes from the area's award being
    // listed as got.
    store().onProtocol(s2c_slg_area{.area_award_got = {1}});
    EXPECT_EQ(store().getSlgWorldAreaState(1), TaskState::Finish);
}

TEST_F(TaskStore, AChestNotStartedCostsItsFullGoldAndOneNearTheEndAtLeastOne) {
    const CultivatedChestRow& row = CultivatedChestConfig.at(CultivatedChestConfig.getIds().front());
    const int64_t now = int64_t(TimeUtil.getCurTimeStamp());
    // The first chest has no start time. The second spans exactly need_time, with all but its last
    // second gone.
    store().onProtocol(s2c_slg_award_boxes{
        .culti_chest = {
            {.order = 1, .id = 7, .tid = row.id},
            {.order = 2, .id = 8, .tid = row.id, .start_time = now - row.need_time + 1, .end_time = now + 1}}});
    const SlgAwardBox& waiting = *store().getSlgAwardBox(1);
    EXPECT_EQ(waiting.left_time, row.need_time);
    EXPECT_EQ(waiting.cost_gold, row.cost_gold);
    EXPECT_FALSE(waiting.is_start);
    const SlgAwardBox& running = *store().getSlgAwardBox(2);
    EXPECT_EQ(running.left_time, 1);
    // The price is the full cost scaled to the one second left and rounded up: with a cost of 10
    // and a need of 3600, (10 + 3599) / 3600 gives 1. The floor of 1 matters only for a cost of 0.
    EXPECT_EQ(running.cost_gold, std::max<int64_t>(1, (row.cost_gold + row.need_time - 1) / row.need_time));
    EXPECT_TRUE(running.is_start);
    EXPECT_FALSE(running.is_complete);
    EXPECT_FALSE(store().getSlgAwardBox(3));
}

TEST_F(TaskStore, GroupBuyCountsKeepWhatANewListDoesNotName) {
    store().onProtocol(s2c_group_buy_info{.info = {{2, 10}, {3, 4}}});
    // The second list replaces the count of 3 with 6, not adding to the 4, and leaves 2 at its 10.
    store().onProtocol(s2c_group_buy_info{.info = {{3, 6}}});
    EXPECT_EQ(store().getGroupBuyCount(2), 10);
    EXPECT_EQ(store().getGroupBuyCount(3), 6);
    // An entry that no list has named counts 0.
    EXPECT_EQ(store().getGroupBuyCount(5), 0);
}

TEST_F(TaskStore, LogoutEmptiesTheStore) {
    take({.accept_task = {task(100, TaskState::CanSubmit)}});
    // A box is made claimable besides the task, so the total after the reset covers both sources.
    store().setBoxList({{1, BoxState::CanGet}});
    Game.resetData();
    // The store is back to waiting for its first list.
    EXPECT_FALSE(store().isInitialised());
    EXPECT_EQ(store().getTotalRedNum(), 0);
    EXPECT_TRUE(store().getTaskGroup(TaskType::Daily).accept_task.empty());
}

}  // namespace
