// The world-area task view against the local server: reached from the world map's HUD through the minimap and from
// the castle-move check, a task claimed, the area's total award claimed once, and the areas chosen in turn.
#include "Game.h"
#include "config/StringTable.h"
#include "config/WorldMapConfig.h"
#include "engine/widget/Button.h"
#include "engine/widget/Text.h"
#include "protocol/slg.h"
#include "protocol/task.h"
#include "server/features/task.h"
#include "slg/WorldMapJourney.h"
#include "types/SlgType.h"
#include "ui/slg/CCSlgTinyMapUI.h"
#include "ui/slg/slgAreaTask/CCSlgAreaTask.h"
#include "ui/task/TaskCom.h"
#include "ui/task/TaskDB.h"

namespace {

// A task of area 1 that the account can already claim when a journey starts.
constexpr int kRankTask = 101;

// Reaches the area task view as a player does and finds its rows by the text they show, so the
// tests do not depend on the order of the list.
class AreaJourney : public WorldMapJourney {
protected:
    // Null when the view is not open, which is how the tests tell that it has opened or closed.
    CCSlgAreaTask* view() { return open<CCSlgAreaTask>(); }
    // The minimap must be open before its area button can be tapped, hence the wait between the
    // taps. The reference returned holds only while the view stays open.
    CCSlgAreaTask& openFromTheMinimap() {
        enterMap();
        player.tap("panRow/entryTinyMap/btn");
        player.waitUntil([] { return open<CCSlgTinyMapUI>() != nullptr; });
        player.tap("panMain/panAreaTask/btn").wait(1);
        EXPECT_TRUE(view());
        return *view();
    }
    /// The shown row of the task list that holds the task's name.
    Node* taskRow(std::string_view name) {
        // Hidden rows are skipped, since they may still carry text. The first row containing the
        // name wins, and the pointer is good only while the list keeps that row.
        for (const Ref<Node>& row : rowsOf("panMain/panDetail/panCondition/lv_content")) {
            if (row->isVisible() && visibleText(*row).find(name) != std::string::npos) return row.get();
        }
        return nullptr;
    }
    std::vector<Ref<Node>> rowsOf(std::string_view list) {
        std::vector<Ref<Node>> rows;
        // Looks for rows at any depth below the list. The check against the list itself keeps it
        // out should it bear the same name as its rows.
        Node& scroll = view()->at(list);
        scroll.traverseChildren([&](Node& node) {
            if (node.getName() == "panCondition" && &node != &scroll) rows.push_back(Ref<Node>(&node));
            return true;
        });
        return rows;
    }
};

TEST_F(AreaJourney, TheMinimapOpensTheOwnAreaWhereATaskAndThenTheTotalAwardAreClaimed) {
    CCSlgAreaTask& area = openFromTheMinimap();
    const int own = Game.slgCom->getSelfAreaId();
    ASSERT_EQ(area.getChosenArea(), own);
    EXPECT_TRUE(player.sees(WorldAreaConfig.at(own).sName));
    player.shot("area-own");

    // The view opens on the player's own area, which need not be area 1, where the claimable task
    // is.
    area.chooseArea(1);
    player.wait(0.5);
    ASSERT_EQ(Game.taskDB->getTaskStatus(TaskType::WorldArea, kRankTask), TaskState::CanSubmit);
    Node* row = taskRow(TaskWorldAreaConfig.at(kRankTask).name);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->at("btnGet").isVisible());
    EXPECT_TRUE(view()->at("panMain/panLv").isVisible());
    player.shot("area-claimable");
    // Only the kind of resource matters here; the count of 0 plays no part in what the player
    // holds.
    const AttrTriple water{E_ROLE_ATTR_TYPE::RESOURCE, 1, 0};
    const int64_t before = me().holds(water);
    player.tap(row->at("btnGet")).wait(1);
    // An award window would lie over the view and catch the next tap, so it is closed first.
    if (player.finds("ComAwardContent")) player.shot("area-task-reward").tapOutside().wait(0.5);
    EXPECT_EQ(Game.taskDB->getTaskStatus(TaskType::WorldArea, kRankTask), TaskState::Finish);
    EXPECT_EQ(me().holds(water) - before, 1000);
    // Fetched again, because the claim may have rebuilt or reordered the rows and left the old
    // pointer behind.
    row = taskRow(TaskWorldAreaConfig.at(kRankTask).name);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->at("imgGet").isVisible());

    // The total award comes after the task: its button is enabled once the area's tasks are done,
    // and stays disabled for an area still in progress.
    auto& claim = view()->at<Button>("panMain/panDetail/panAllAward/btnGet");
    ASSERT_TRUE(claim.isEnabled());
    player.tap(claim).wait(1);
    if (player.finds("ComAwardContent")) player.tapOutside().wait(0.5);
    EXPECT_EQ(Game.taskDB->getSlgWorldAreaState(1), TaskState::Finish);
    EXPECT_TRUE(view()->at("panMain/panDetail/panAllAward/imgGot").isVisible());
    EXPECT_FALSE(claim.isVisible());
    // Checks the server's own record too, so that the view cannot merely look claimed.
    EXPECT_EQ(server.player().state<server::TaskBook>().areaAwards.count(1), 1u);
    player.shot("area-claimed");
}

TEST_F(AreaJourney, TheSummitShowsItsHintAndAnAreaInProgressCannotBeClaimed) {
    CCSlgAreaTask& area = openFromTheMinimap();
    // This area has no tasks to list, so the hint takes the place of the detail panel.
    area.chooseArea(SpeicialAreaId);
    player.wait(0.3);
    EXPECT_TRUE(view()->at("panMain/panTips").isVisible());
    EXPECT_FALSE(view()->at("panMain/panDetail").isVisible());
    player.shot("area-summit");
    area.chooseArea(4);
    player.wait(0.3);
    EXPECT_FALSE(view()->at<Button>("panMain/panDetail/panAllAward/btnGet").isEnabled());
    // The power task counts in ten-thousands: whatever the power, the goal reads 30万.
    EXPECT_TRUE(player.sees("战力达30万（"));
    EXPECT_TRUE(player.sees("/30万）"));
    Node* row = taskRow(TaskWorldAreaConfig.at(403).name);
    ASSERT_TRUE(row);
    // An unfinished task offers the way to it where a finished one would offer its award.
    EXPECT_TRUE(row->at("btnGoto").isVisible());
    player.shot("area-progress");
    area.chooseArea(3);
    player.wait(0.3);
    Node* one = taskRow(TaskWorldAreaConfig.at(302).name);
    ASSERT_TRUE(one);
    EXPECT_TRUE(one->at("panAward1").isVisible());
    EXPECT_FALSE(one->at("panAward2").isVisible()) << "a task of one award shows one slot";
}

TEST_F(AreaJourney, AClosedAreaOnTheCastleMoveOffersItsTasks) {
    CCslgMapUI& map = enterMap();
    const int key = emptyTileNearHome(map);
    const int area = calcGridAreaIdByKey(key);
    // Setting the highest open area one below that of the tile makes the tile's area closed,
    // whichever area the home lies in.
    server.player().push(cmd::SlgArea, {.area_now = area, .area_max = area - 1});
    player.wait(0.2);
    player.tapAt(tileCentre(map, key)).tap("btnMove");
    ASSERT_TRUE(player.sees(stringCfgCom.content("slg_movecastle_tips6")));
    // The second button of the prompt leads to the tasks, and the view must open on the tile's
    // area rather than on the player's own.
    player.tap("btn2").wait(1);
    ASSERT_TRUE(view());
    EXPECT_EQ(view()->getChosenArea(), area);
    player.tapOutside().wait(0.5);
    EXPECT_FALSE(view()) << "a tap beside the panel closes it";
}

TEST_F(AreaJourney, ASecondTapOnAClaimSendsNothingUntilTheReply) {
    CCSlgAreaTask& area = openFromTheMinimap();
    area.chooseArea(1);
    player.wait(0.3);
    Node* row = taskRow(TaskWorldAreaConfig.at(kRankTask).name);
    ASSERT_TRUE(row);
    // The reply is held back for 2 seconds, so both taps, 0.1 seconds apart, fall before it. The
    // wait of 3 seconds further down outlasts the delay and lets the claim finish.
    delay(cmd::TaskSubmit.id, 2);
    // Counted before the taps, so that only the claims made here are compared.
    const size_t sent = server.received(cmd::TaskSubmit).size();
    player.tap(row->at("btnGet"), 0.1).tap(row->at("btnGet"), 0.1);
    EXPECT_EQ(server.received(cmd::TaskSubmit).size(), sent + 1);
    player.wait(3);
    EXPECT_EQ(Game.taskDB->getTaskStatus(TaskType::WorldArea, kRankTask), TaskState::Finish);
}

TEST_F(AreaJourney, ARefusedClaimLeavesTheTaskClaimableAndTheButtonsWorking) {
    CCSlgAreaTask& area = openFromTheMinimap();
    area.chooseArea(1);
    player.wait(0.3);
    // The refusal meets the first claim alone; the second one below goes through.
    refuse(cmd::TaskSubmit.id, TaskCode::NotDone);
    player.tap(taskRow(TaskWorldAreaConfig.at(kRankTask).name)->at("btnGet")).wait(1);
    EXPECT_EQ(Game.taskDB->getTaskStatus(TaskType::WorldArea, kRankTask), TaskState::CanSubmit);
    const size_t sent = server.received(cmd::TaskSubmit).size();
    // The row is looked up anew, since the refusal may have refreshed the list. Had the button
    // stayed blocked while waiting for a reply, this tap would send nothing.
    player.tap(taskRow(TaskWorldAreaConfig.at(kRankTask).name)->at("btnGet")).wait(1);
    EXPECT_EQ(server.received(cmd::TaskSubmit).size(), sent + 1) << "the refusal let the claim go again";
    EXPECT_EQ(Game.taskDB->getTaskStatus(TaskType::WorldArea, kRankTask), TaskState::Finish);
}

}  // namespace
