// The task view against the local server: the daily page with its point boxes and claim-all, the achievement page and
// its stage list, the hidden DaoHang page, the gift-pack offer, the chests' requests, and tasks that move with play.
#include <set>

#include "engine/widget/Button.h"
#include "engine/widget/Text.h"
#include "protocol/task.h"
#include "server/features/dungeon.h"
#include "server/features/player.h"
#include "server/features/task.h"
#include "support/Journey.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/common/Actor.h"
#include "ui/common/UIManager.h"
#include "ui/role/PlayerDB.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/task/AchRewardView.h"
#include "ui/task/ActRewardView.h"
#include "ui/task/TaskCom.h"
#include "ui/task/TaskDB.h"
#include "ui/task/TaskView.h"
#include "ui/tool/ToolCom.h"

namespace {

constexpr int kSilverBag = 10010;
// The four task ids from here are keys of the player's accepted daily tasks. The server's record
// is reached with at(), so an id that the account has not accepted fails the test instead of
// adding a blank task.
constexpr int kUseAnItem = 105;
constexpr int kFightThrice = 104;
constexpr int kLevelAttendants = 102;
constexpr int kRaiseABuilding = 106;
constexpr int kCat = 2102;
constexpr int kSmithy = 41;

// Helpers for tests that see two sides: store() is the client's copy of the tasks, while
// me().state<server::TaskBook>() is the server's own. A change made on the server side reaches the
// client's copy only once it is sent over, hence the push in finishDailies and the waits before
// the checks.
class TaskJourney : public Journey {
protected:
    template <class View>
    static bool isOpen() {
        return Game.uiManager->isOpen<View>();
    }
    // Dereferences the view at once, so open the task view before calling it.
    TaskView& view() { return *Game.taskCom->getView<TaskView>(); }
    TaskDB& store() { return *Game.taskDB; }
    // Also serves where no reward popup came up: the tap is skipped, but the half second passes
    // either way, so callers go on from a settled screen.
    void dismissRewards() {
        if (player.finds("ComAwardContent")) player.tapOutside();
        player.wait(0.5);
    }
    // A failed ASSERT here leaves only this helper; the calling test runs on.
    void openTasks() {
        player.tap("btnTask").wait(1);
        ASSERT_TRUE(isOpen<TaskView>());
    }
    /// Brings daily tasks to claimable on the server, and tells the client as the server does.
    void finishDailies(std::initializer_list<int> ids) {
        arrange([&] {
            s2c_task_update update{.type = TaskType::Daily};
            for (const int id : ids) {
                // A reference, so the server's own record changes. State and progress are set
                // before push_back, because the message takes the task as it stands at that
                // moment.
                TaskData& task = me().state<server::TaskBook>().daily.accepted.at(id);
                task.state = TaskState::CanSubmit;
                task.progress = TaskDailyConfig.at(id).target();
                update.task.accept_task.push_back(task);
            }
            // One message carries all the given tasks, so the client learns of them together.
            me().push(cmd::TaskUpdate, update);
        });
    }
};

TEST_F(TaskJourney, TheHudOpensTheDailyPageAndTheAchievementsWithTheirStages) {
    openTasks();
    EXPECT_EQ(view().getSelectedPage(), TaskView::kDailyPage);
    EXPECT_FALSE(view().at("panel/panSelect/cb1").isVisible()) << "the DaoHang tab is hidden";
    EXPECT_TRUE(player.sees("活跃度"));
    EXPECT_TRUE(player.sees("VIP2或洞府8级开启一键领取"));
    player.shot("task-daily");
    // The locked tasks stand below the first screenful; four strokes of 600 bring them up, and the
    // wait after them lets the list come to rest before the text is looked for.
    for (int stroke = 0; stroke < 4; ++stroke) player.drag("panDaily/lv", {0, 600}, 0.2);
    player.wait(1.5);
    EXPECT_TRUE(player.sees("通过140关开放")) << "a locked task says what opens it";
    player.shot("task-daily-locked");
    player.tapText("成就").wait(1);
    EXPECT_TRUE(player.sees("战力达到10000"));
    player.shot("task-achieve");
    player.tapText("成就奖励").wait(1);
    EXPECT_TRUE(isOpen<AchRewardView>());
    player.shot("task-stages");
}

TEST_F(TaskJourney, ClaimingADailyTaskThenItsBoxOnce) {
    openTasks();
    finishDailies({100, 101, 102, 103, kUseAnItem});
    player.wait(1);
    EXPECT_EQ(store().getCanSubmitNum(TaskType::Daily), 5);
    player.shot("task-daily-claimable");
    player.tapText("领取").wait(1);
    dismissRewards();
    // One claim of five leaves four and brings 5 points of activity; the four claims below bring
    // the total to 25, which is where the first box becomes claimable.
    EXPECT_EQ(store().getCanSubmitNum(TaskType::Daily), 4);
    EXPECT_EQ(store().getCurAct(), 5);
    for (int n = 0; n < 4; ++n) {
        player.tapText("领取").wait(1);
        // The popup has to go before the next round, or it would lie over the button that the next
        // tap needs.
        dismissRewards();
    }
    EXPECT_EQ(store().getCurAct(), 25);
    EXPECT_EQ(store().getBoxState(1), BoxState::CanGet);

    // Two taps on the ready box send one claim, a second after the first.
    const size_t before = server.received(cmd::TaskGetBox).size();
    player.tap("reward1").wait(0.3);
    // Still unsent 0.3 s after the first tap. The second tap falls inside that delay, and the 1.5
    // s after it outlast the delay, so a second claim would have shown in the count.
    EXPECT_EQ(server.received(cmd::TaskGetBox).size(), before);
    player.tap("reward1").wait(1.5);
    EXPECT_EQ(server.received(cmd::TaskGetBox).size(), before + 1);
    EXPECT_EQ(store().getBoxState(1), BoxState::Got);
    dismissRewards();
    player.shot("task-box-claimed");

    // A box not reached opens its preview, whose claim is off.
    player.tap("reward2").wait(1);
    ASSERT_TRUE(isOpen<ActRewardView>());
    EXPECT_FALSE(player.node<Button>("btnGet").isEnabled());
    player.shot("task-box-preview");
}

TEST_F(TaskJourney, UsingAnItemFightingLevellingAndBuildingMoveTheDailies) {
    // The task view is never opened in this test, so the client's task data is asked for directly;
    // the status checks below read it.
    Game.taskCom->reqTaskData();
    player.wait(1);
    Game.toolCom->reqToUseItemByTid(kSilverBag, 1);
    player.wait(1);
    EXPECT_EQ(store().getTaskStatus(TaskType::Daily, kUseAnItem), TaskState::CanSubmit);
    // Three cleared dungeons are announced on the server in place of three played fights.
    for (int n = 0; n < 3; ++n) arrange([&] { me().announce(server::DungeonCleared{101}); });
    EXPECT_EQ(store().getTaskStatus(TaskType::Daily, kFightThrice), TaskState::CanSubmit);

    // A level of an attendant and a level of a home building count too.
    setHolding({E_CURRENCY_ATTR::SEYEN, 10'000'000});
    // Starts at -1 so that a callback that never ran cannot pass for the success code 0.
    int levelled = -1;
    Game.attendantCom->attendantReqToUpgrade(kCat, {this, [&](int code) { levelled = code; }});
    player.wait(1);
    EXPECT_EQ(levelled, 0);
    EXPECT_GT(store().getTaskProgress(TaskType::Daily, kLevelAttendants), 0);
    grant({{E_CURRENCY_ATTR::GOLD_AND_DIAMOND, 100'000}});
    int built = -1;
    Game.ccBuildingCom->reqBuildingUpgrade(kSmithy, E_BUILDING_OPT::UPGRADE_FINISH, {},
                                           {this, [&](int code) { built = code; }});
    player.wait(1);
    // This callback is handed the building's id on success, 41 here, and not 0 as the attendant's
    // is.
    EXPECT_EQ(built, kSmithy);
    // The server's record is checked before the client's copy, so a failure tells whether the
    // upgrade went uncounted or the news of it did not arrive.
    EXPECT_EQ(int(me().state<server::TaskBook>().daily.accepted.at(kRaiseABuilding).state), 3);
    EXPECT_EQ(store().getTaskStatus(TaskType::Daily, kRaiseABuilding), TaskState::CanSubmit);

    // The day's change renews them.
    Game.taskCom->reqSubmitTask(TaskType::Daily, kUseAnItem);
    player.wait(1);
    EXPECT_EQ(store().getTaskStatus(TaskType::Daily, kUseAnItem), TaskState::Finish);
    passDay();
    player.wait(1);
    // Finish is the state of a task whose reward was claimed; Got is that of a renewed task,
    // accepted and not yet done.
    EXPECT_EQ(store().getTaskStatus(TaskType::Daily, kUseAnItem), TaskState::Got);
    EXPECT_EQ(store().getCurAct(), 0);
}

TEST_F(TaskJourney, ClaimAllTakesEveryTaskAndBoxOrSaysThereIsNone) {
    // VIP 2 is one of the two conditions that the page names for claim-all; without it the
    // button's tap would not get as far as the toast below.
    arrange([&] { server::setValue(me(), {E_ROLE_ATTR::VIP, 2}); });
    openTasks();
    player.tapText("一键领取").wait(1);
    EXPECT_THAT(toasts(), ::testing::Contains(std::string("暂无可领取的奖励")));
    finishDailies({100, 101, 102, 103, kUseAnItem});
    player.wait(1);
    player.tapText("一键领取").wait(1);
    dismissRewards();
    EXPECT_EQ(store().getCanSubmitNum(TaskType::Daily), 0);
    EXPECT_EQ(store().getCurAct(), 25);
    // The box was out of reach when the button was tapped: only the 25 points of the five tasks
    // open it, so the one tap claims the tasks first and then the box.
    EXPECT_EQ(store().getBoxState(1), BoxState::Got);
}

TEST_F(TaskJourney, PageOneShowsTheHiddenDaoHangPage) {
    // With its tab hidden there is no button to tap, so the page is opened by its number.
    Game.taskCom->openTaskView(TaskView::kDaoHangPage);
    player.wait(1);
    ASSERT_TRUE(isOpen<TaskView>());
    EXPECT_EQ(view().getSelectedPage(), TaskView::kDaoHangPage);
    EXPECT_TRUE(player.node("panel/panDaoHang").isVisible());
    player.shot("task-daohang");
}

TEST_F(TaskJourney, ARefusedListOrChestListChangesNothing) {
    Game.taskCom->reqTaskData();
    player.wait(1);
    const size_t accepted = store().getTaskGroup(TaskType::Daily).accept_task.size();
    const size_t chests = store().getSlgAwardBoxList().size();
    // Both lists must hold something first; otherwise the comparisons at the end would pass as 0
    // against 0.
    ASSERT_GT(accepted, 0u);
    ASSERT_GT(chests, 0u);
    refuse(cmd::TaskList.id);
    Game.taskCom->reqTaskData();
    refuse(cmd::SlgAwardBoxes.id);
    Game.taskCom->reqSlgAwardBox();
    player.wait(1);
    EXPECT_EQ(store().getTaskGroup(TaskType::Daily).accept_task.size(), accepted);
    EXPECT_EQ(store().getSlgAwardBoxList().size(), chests);
}

TEST_F(TaskJourney, AChestActionWaitsForItsReplyAndALostOneReleasesIt) {
    // A copy, since its id, tid and order are still needed after the client's chest list may have
    // changed.
    const SlgAwardBox chest = store().getSlgAwardBoxList().at(0);
    server.mishaps.drop(cmd::SlgAwardBoxOpCmd.id);
    Game.taskCom->reqOPSlgAwardBox(chest.id, chest.tid, int(SlgAwardBoxOp::Start));
    Game.taskCom->reqOPSlgAwardBox(chest.id, chest.tid, int(SlgAwardBoxOp::Start));
    player.wait(0.5);
    EXPECT_EQ(server.received(cmd::SlgAwardBoxOpCmd).size(), 1u) << "the second waits for nothing";
    EXPECT_TRUE(Game.taskCom->pendingChest());
    player.wait(10);
    EXPECT_FALSE(Game.taskCom->pendingChest()) << "the lost reply released it";
    Game.taskCom->reqOPSlgAwardBox(chest.id, chest.tid, int(SlgAwardBoxOp::Start));
    player.wait(1);
    // The first request and this last one. The call made while the first was waiting was
    // discarded, not queued; had it been kept, the count would be three.
    EXPECT_EQ(server.received(cmd::SlgAwardBoxOpCmd).size(), 2u);
    EXPECT_TRUE(store().getSlgAwardBox(chest.order)->is_start);

    // Logging out while an action waits leaves nothing pending for the next account.
    const SlgAwardBox other = store().getSlgAwardBoxList().at(1);
    // Thirty seconds keep the reply from arriving before the change of account, so it is the
    // logout that clears the pending action. The second chest is opened for gold because the first
    // is already unlocking.
    delay(cmd::SlgAwardBoxOpCmd.id, 30);
    Game.taskCom->reqOPSlgAwardBox(other.id, other.tid, int(SlgAwardBoxOp::OpenForGold));
    EXPECT_TRUE(Game.taskCom->pendingChest());
    relogin("novice");
    EXPECT_FALSE(Game.taskCom->pendingChest());
    EXPECT_FALSE(store().isInitialised());
}

TEST_F(TaskJourney, AVipPlayersChestsStartOneAfterAnotherAndTheClientAsksOnlyUntilOneRuns) {
    arrange([&] { server::setValue(me(), {E_ROLE_ATTR::VIP, 5}); });
    player.wait(1);
    ASSERT_GT(store().getSlgAwardBoxMaxCnt(), 1);
    // The first waiting chest has started by itself; while it runs the client does not ask.
    const SlgAwardBox* first = store().getSlgAwardBox(1);
    ASSERT_TRUE(first && first->is_start);
    const size_t before = server.received(cmd::SlgAwardBoxes).size();
    // With no chest running the client would ask within a second, so three quiet seconds show that
    // the asking has stopped.
    player.wait(3);
    EXPECT_EQ(server.received(cmd::SlgAwardBoxes).size(), before);
    // Its time up and unopened, it runs no more: the client asks within a second and sees the next one run.
    passTime(double(first->left_time));
    player.wait(2);
    // Looked up anew and not through first, since a fresh list has come in meanwhile.
    ASSERT_TRUE(store().getSlgAwardBox(1)->is_complete);
    EXPECT_TRUE(store().getSlgAwardBox(2)->is_start);
    EXPECT_FALSE(store().getSlgAwardBox(2)->is_complete);
    const size_t asked = server.received(cmd::SlgAwardBoxes).size();
    EXPECT_GT(asked, before);
    player.wait(3);
    EXPECT_EQ(server.received(cmd::SlgAwardBoxes).size(), asked) << "one runs";
    // Only the chest ready to open counts; the second one, still running, does not.
    EXPECT_EQ(store().getSlgAwardBoxRedFlag(), 1) << "the first is ready";
}

TEST_F(TaskJourney, TheGiftOfferWaitsWhileARewardShowsAndOnlyTheLastIsKept) {
    openTasks();
    finishDailies({kUseAnItem});
    player.wait(1).tapText("领取").wait(1);
    ASSERT_TRUE(player.finds("ComAwardContent"));
    // Both offers are sent while the popup is up. There is one place for a waiting offer, so
    // 910702 takes that of 910701.
    arrange([&] {
        me().push(cmd::TaskGiftOffer, {.act_con_id = 910701});
        me().push(cmd::TaskGiftOffer, {.act_con_id = 910702});
    });
    player.wait(1);
    EXPECT_EQ(Game.taskCom->pendingOffer(), 910702) << "held back by the reward, the later offer replacing the first";
    dismissRewards();
    player.wait(1);
    EXPECT_FALSE(Game.taskCom->pendingOffer()) << "tried again once the reward closed; without a text it is dropped";
    EXPECT_FALSE(player.finds("ModalDialog"));
}

}  // namespace

namespace {

TEST_F(TaskJourney, AClaimedStageMovesToTheEndOfTheStageList) {
    grant({{E_CURRENCY_ATTR::ACHIEVE, 60}});
    Game.taskCom->reqAchData();
    player.wait(1);
    // 60 points reach two stages, those of 20 and 50.
    EXPECT_EQ(Game.taskDB->getAchRedNum(), 2);
    Game.taskCom->openAchRewardView();
    player.wait(1);
    std::vector<int> scores;
    for (const AchRewardView::Stage& stage : AchRewardView::sortedStages()) scores.push_back(stage.score);
    EXPECT_EQ(scores.front(), 20);
    player.tap("lv/item/btn").wait(1);
    if (player.finds("ComAwardContent")) player.tapOutside();
    player.wait(0.5);
    // Without clearing, the new order would be appended to the old and the front would still read
    // 20. Claiming the 20 stage leaves 50 first and sends 20 to the back.
    scores.clear();
    for (const AchRewardView::Stage& stage : AchRewardView::sortedStages()) scores.push_back(stage.score);
    EXPECT_EQ(scores.front(), 50);
    EXPECT_EQ(scores.back(), 20);
    EXPECT_EQ(Game.taskDB->getAchState(1), AchState::Got);
    player.shot("task-stage-claimed");
}

/// What the DaoHang page set going in the 2.5 s after a reward's popup closed: the pearls that came into sight, and
/// whether its bar ran, which flashes it (the flash hides for its first frame).
struct ExpFlight {
    size_t pearls = 0;
    bool barRan = false;
};

TEST_F(TaskJourney, TwoCultivationRewardsInARowEachFlyTheirPearlsAndRunTheBar) {
    Game.taskCom->openTaskView(TaskView::kDaoHangPage);
    player.wait(1);
    const Node& pearls = player.node("panel/panDhExpAnimGrp");
    const Node& strip = player.node("panel/panDaoHang/panBottom/pb/pbEffect");
    // Runs the closing step, then samples 150 frames of 1/60 s, which makes 2.5 s. The step is run
    // inside so that the first frame after it is already watched.
    const auto watch = [&](FunctionRef<void()> closing) {
        std::set<const Node*> hidden, shown;
        ExpFlight seen;
        closing();
        for (int frame = 0; frame < 150; ++frame) {
            for (const Ref<Node>& pearl : pearls.getChildren()) {
                // A pearl counts once it was seen hidden and later visible, so nodes in sight from
                // the start are left out; the set counts a pearl once however many frames it
                // shows.
                if (!pearl->isVisible()) hidden.insert(pearl.get());
                else if (hidden.contains(pearl.get())) shown.insert(pearl.get());
            }
            for (const Ref<Node>& flash : strip.getChildren()) {
                if (dynamic_cast<const Actor*>(flash.get()) && !flash->isVisible()) seen.barRan = true;
            }
            // One frame a step: the flash is hidden for a single frame, which a longer step could
            // jump over.
            player.wait(1.0 / 60);
        }
        seen.pearls = shown.size();
        return seen;
    };

    // The task's reward shows; another reward of cultivation experience takes its place before a tap closes it.
    const int64_t exp = Game.playerDB->getDHExp();
    player.tapText("领取").wait(1);
    ASSERT_TRUE(player.finds("ComAwardContent"));
    const ExpFlight first =
        watch([&] { arrange([&] { me().grant({{E_BASE_ATTR::DH_EXP, 200}}, E_SOURCE::TASK); }); });
    // The claimed task gave 100 and the grant 200.
    EXPECT_EQ(Game.playerDB->getDHExp(), exp + 300);
    player.shot("task-daohang-second-reward");
    ASSERT_TRUE(player.finds("ComAwardContent"));
    // The first flight began when the second reward replaced the popup; this one begins when a tap
    // closes it.
    const ExpFlight second = watch([&] { player.tapOutside(0); });
    EXPECT_FALSE(player.finds("ComAwardContent"));

    for (const ExpFlight& flight : {first, second}) {
        SCOPED_TRACE(&flight == &first ? "the first reward" : "the second");
        // Twelve pearls fly for the 100 as for the 200: their number does not follow the amount.
        EXPECT_EQ(flight.pearls, 12u);
        EXPECT_TRUE(flight.barRan);
    }
}

TEST_F(TaskJourney, ADaoHangTaskIsClaimedAsAnAchievement) {
    Game.taskCom->openTaskView(TaskView::kDaoHangPage);
    player.wait(1);
    player.tapText("领取").wait(1);
    // Must hold before back() below, which is undefined on an empty list.
    ASSERT_FALSE(server.received(cmd::TaskSubmit).empty());
    // The page's task goes out under the achievement type, while the client finds the same id 1001
    // under DaoHang.
    EXPECT_EQ(server.received(cmd::TaskSubmit).back(), Value::list({int(TaskType::Achieve), 1001}));
    EXPECT_EQ(Game.taskDB->getTaskStatus(TaskType::DaoHang, 1001), TaskState::Finish);
}

}  // namespace

namespace {

TEST_F(TaskJourney, AnAreaWhoseTasksAreDoneGivesItsAwardOnce) {
    Game.taskCom->reqTaskData();
    Game.taskCom->reqSlgTaskData();
    player.wait(1);
    ASSERT_EQ(Game.taskDB->getSlgWorldAreaState(1), TaskState::CanSubmit);
    EXPECT_TRUE(Game.taskDB->getSlgWorldAreaRedFlag());
    // Each entry pairs the reply's code with the area's state as the client held it when the
    // callback ran.
    std::vector<std::pair<int, TaskState>> replies;
    const auto claim = [&] {
        Game.taskCom->reqSlgWorldAreaTotalAward(
            1, {&Game, [&](int code) { replies.emplace_back(code, *Game.taskDB->getSlgWorldAreaState(1)); }});
        // The callback writes to a local list, so its reply must come before the test ends; the
        // wait also lets the following record arrive, which the Finish check relies on.
        player.wait(1);
    };
    claim();
    EXPECT_EQ(Game.taskDB->getSlgWorldAreaState(1), TaskState::Finish);
    claim();
    // The new state comes with the record that follows the reply.
    EXPECT_EQ(replies, (std::vector<std::pair<int, TaskState>>{{0, TaskState::CanSubmit},
                                                               {TaskCode::AreaTaken, TaskState::Finish}}));
}

}  // namespace
