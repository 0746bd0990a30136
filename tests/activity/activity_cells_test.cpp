/*
 * Drives the activity hub through a simulated player and checks the cells that its list shows for
 * given records. The fixtures replace the board and content configuration, and show() puts records
 * into the client's own store, opens the hub and refreshes it. A test then finds cells by content
 * id, which the list items carry as their tag, and reads the visibility and text of named
 * children. The waits matter, since cells are made over time and countdowns have to run. The last
 * test has a fixture of its own, with two boards, to switch between lists while one is still
 * filling.
 */
#include <climits>

#include <gmock/gmock.h>

#include "config/ActivityConfig.h"
#include "config/ActivityContentConfig.h"
#include "config/RechargeConfig.h"
#include "engine/widget/Button.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "support/Journey.h"
#include "ui/activity/ActivityCom.h"
#include "ui/activity/ActivityView.h"
#include "ui/common/UIManager.h"

namespace {

constexpr int kBoard = 30001;

/// A board of every kind of cell, its records set by the test rather than the server.
class ActivityCells : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        // Contents 21401 and 3000106 differ only in id and description, yet the tests expect a
        // stamp on the first and a sold-out mark on the second, so the id 21401 must not be
        // changed. 3000102 has a type for which no cell is expected.
        ActivityConfig.substitute(
            R"({"id": 30001, "name": "测试活动", "type": 1, "show": 1, "order": 1, "content": [3000101, 3000102, 3000103, 3000104, 3000105, 21401, 3000106, 3000107, 3000108, 3000109]})");
        ActivityContentConfig.substitute(
            R"({"id": 3000101, "activity_id": 30001, "type": 1, "desc": "目标", "value": [5], "award": [[1, 1, 100]]}
{"id": 3000102, "activity_id": 30001, "type": 99, "desc": "无格子的种类"}
{"id": 3000103, "activity_id": 30001, "type": 9, "desc": "倒数礼包", "recharge_id": 12, "buy_limit": 1, "buy_limit_type": 8, "discount": 3, "award": [[1, 10, 60]]}
{"id": 3000104, "activity_id": 30001, "type": 9, "desc": "倒数售罄", "recharge_id": 12, "buy_limit": 1, "buy_limit_type": 8}
{"id": 3000105, "activity_id": 30001, "type": 9, "desc": "不限礼包", "recharge_id": 12, "buy_limit_type": 0}
{"id": 21401, "activity_id": 30001, "type": 15, "desc": "盖章礼包", "param": [1, 10, 100], "buy_limit": 1, "buy_limit_type": 2}
{"id": 3000106, "activity_id": 30001, "type": 15, "desc": "售罄礼包", "param": [1, 10, 100], "buy_limit": 1, "buy_limit_type": 2}
{"id": 3000107, "activity_id": 30001, "type": 1, "desc": "条件未达", "value": [1], "buy_con": [[1, 10, 999999999]]}
{"id": 3000108, "activity_id": 30001, "type": 3, "desc": "累计登录", "value": [1]}
{"id": 3000109, "activity_id": 30001, "type": 1, "desc": "即将结束", "value": [1]})");
    }

    /// Opens the hub, then stands the records in for the server's.
    void show(std::vector<ActivityContent> records, int loginDays = 0) {
        // Set twice: this list lets the hub open with the board in it, and the second one replaces
        // whatever opening may have loaded.
        Game.actCom->getDB().setActLst(records);
        player.tapText("活动");
        player.waitUntil([] { return Game.uiManager->isOpen<ActivityView>(); });
        Game.actCom->getDB().setActLst(std::move(records));
        Game.actCom->getDB().setLoginCount(loginDays);
        Game.uiManager->getLayer<ActivityView>()->refresh();
        player.wait(0.5);
        // A failed ASSERT leaves only this helper, so the calling test goes on.
        ASSERT_EQ(Game.uiManager->getLayer<ActivityView>()->getCurActId(), kBoard);
    }
    // Several cells may share one tag, as a login-day content makes one cell per day.
    std::vector<Widget*> cells(int contentId) const {
        std::vector<Widget*> found;
        for (const Ref<Widget>& item : player.node<ListView>("panBottom/lv").getItems()) {
            if (item->getTag() == contentId) found.push_back(item.get());
        }
        return found;
    }
    // The reference lasts only as long as the list keeps that widget, so fetch it again after a
    // refresh that may rebuild the cells.
    Widget& cell(int contentId) const {
        const std::vector<Widget*> found = cells(contentId);
        if (found.size() != 1) throw std::runtime_error("no single cell of " + std::to_string(contentId));
        return *found.front();
    }
    static ActivityContent record(int contentId, ActState state, int64_t progress = 0, int64_t left = 0) {
        return {.id = kBoard, .content_id = contentId, .state = state, .progress = progress, .left_time = left};
    }
};

}  // namespace

TEST_F(ActivityCells, LoginDayCellsStopAtTenYearsOfLogins) {
    // Each login day gets a cell of its own, so the count needs a cap; the expected 3660 is 10
    // times 366.
    show({record(3000108, ActState::CanSubmit)}, INT_MAX);
    EXPECT_EQ(cells(3000108).size(), 3660u);
}

TEST_F(ActivityCells, EachKindShowsItsButtonsStampsAndLimits) {
    const int64_t now = int64_t(TimeUtil.getCurTimeStamp());
    std::vector<ActivityContent> records = {
        record(3000101, ActState::CanSubmit, 5), record(3000102, ActState::Got),
        record(3000103, ActState::Got, 0, 2),    record(3000104, ActState::Got, 0, 0),
        record(3000105, ActState::Finish, 3),    record(21401, ActState::Finish, 1),
        record(3000106, ActState::Finish, 1),    record(3000107, ActState::Got),
        record(3000108, ActState::CanSubmit, 4), record(3000109, ActState::Got)};
    // back() relies on 3000109 standing last in the list. Its 3 seconds are meant to outlast the
    // checks after show and to run out during the 4 second wait below.
    records.back().expire_time = now + 3;
    show(records, 4);
    player.shot("activity-cells");

    struct Case {
        int content;
        std::vector<const char*> shown;
        std::vector<const char*> hidden;
    };
    // 3000103 and 3000104 both have state Got and progress 0; a left_time of 2 keeps the first on
    // sale, and 0 sells the second out.
    const Case cases[] = {
        {3000101, {"btnGet"}, {"btnGo", "got", "sellOut", "txtTime", "txtLimit"}},
        // A countdown-limited pack is bought while its count lasts, then sold out; never stamped.
        {3000103, {"btnGo"}, {"sellOut", "got", "btnGet"}},
        {3000104, {"sellOut"}, {"btnGo", "got", "btnGet"}},
        // An unlimited pack keeps its price button beside the stamp.
        {3000105, {"btnGo", "got"}, {"sellOut", "txtPgs"}},
        {21401, {"got"}, {"sellOut", "btnGo"}},
        {3000106, {"sellOut"}, {"got", "btnGo"}},
        {3000107, {"btnGo", "txtLimit"}, {"btnGet"}},
        {3000109, {"btnGo", "txtTime"}, {"txtLimit"}},
    };
    for (const Case& expected : cases) {
        Widget& row = cell(expected.content);
        for (const char* name : expected.shown)
            EXPECT_TRUE(row.at(name).isVisible()) << expected.content << " " << name;
        for (const char* name : expected.hidden)
            EXPECT_FALSE(row.at(name).isVisible()) << expected.content << " " << name;
    }
    EXPECT_TRUE(cells(3000102).empty()) << "a kind without a cell leaves no gap";
    EXPECT_EQ(cell(3000103).at<Text>("txtPgs").getString(), "剩余2次");
    EXPECT_EQ(cell(3000103).at<Text>("btnGo/txt").getString(), "￥" + std::to_string(RechargeConfig.at(12).rmb));
    EXPECT_TRUE(cell(3000103).at("panAlign").getChildren().front()->at("ext").isVisible()) << "the pack's discount";
    EXPECT_EQ(cell(3000106).at<Text>("txtPgs").getString(), "剩余次数(0/1)");
    EXPECT_FALSE(cell(3000107).at<Button>("btnGo").isEnabled()) << "an unmet condition disables the button";
    // The last digit is left open because time has passed since the records were made.
    EXPECT_THAT(cell(3000109).at<Text>("txtTime").getString(), testing::StartsWith("剩余00:00:0"));
    EXPECT_EQ(cells(3000108).size(), 4u) << "one cell per counted login day";

    // The countdown runs out: the cell leaves its list.
    player.wait(4);
    EXPECT_TRUE(cells(3000109).empty());
    EXPECT_EQ(cells(3000101).size(), 1u);
}

TEST_F(ActivityCells, ARedrawRebuildsOnlyForAChangedRecord) {
    show({record(3000101, ActState::Got, 1), record(3000107, ActState::Got)});
    // The address serves as the cell's identity: the same widget after a refresh means that it was
    // not rebuilt.
    Widget* before = &cell(3000101);
    Game.uiManager->getLayer<ActivityView>()->refresh();
    player.wait(0.3);
    EXPECT_EQ(&cell(3000101), before) << "the same records keep their cells";
    Game.actCom->getDB().updateActLst({record(3000101, ActState::CanSubmit, 5)});
    Game.uiManager->getLayer<ActivityView>()->refresh();
    player.wait(0.3);
    EXPECT_NE(&cell(3000101), before);
    EXPECT_TRUE(cell(3000101).at("btnGet").isVisible());
}

TEST_F(ActivityCells, ANewEndTimeAloneRedrawsTheCellsCountdown) {
    const int64_t now = int64_t(TimeUtil.getCurTimeStamp());
    ActivityContent timed = record(3000109, ActState::Got, 1);
    // The 50 seconds keep the minutes at 00 now and, added to two hours, hold the text at 02:00
    // through the short wait before it is read.
    timed.expire_time = now + 50;
    show({timed});
    EXPECT_THAT(cell(3000109).at<Text>("txtTime").getString(), testing::StartsWith("剩余00:00:"));

    // The server lengthens the content by two hours; state and progress stay as they were.
    timed.expire_time = now + 2 * 3600 + 50;
    Game.actCom->getDB().updateActLst({timed});
    Game.uiManager->getLayer<ActivityView>()->refresh();
    player.wait(1.5);
    EXPECT_THAT(cell(3000109).at<Text>("txtTime").getString(), testing::StartsWith("剩余02:00:"));
    // Sixty seconds go past the first end, which was 50 seconds after the start, so a countdown
    // still tied to it would have removed the cell.
    player.wait(60);
    ASSERT_EQ(cells(3000109).size(), 1u) << "the old end no longer takes the cell away";
    EXPECT_TRUE(cell(3000109).at("txtTime").isVisible());
}

TEST_F(ActivityCells, WhatALimitLeavesOfAProgressAtTheEndsOfItsTypeStaysWithinIt) {
    // The limit is 1. 1 - INT64_MIN is 2^63 + 1, beyond int64_t, and must come out as INT64_MAX; 1
    // - INT64_MAX is negative and must come out as 0.
    show({record(3000106, ActState::Got, INT64_MIN), record(21401, ActState::Got, INT64_MAX)});
    EXPECT_EQ(cell(3000106).at<Text>("txtPgs").getString(), "剩余次数(" + std::to_string(INT64_MAX) + "/1)");
    EXPECT_EQ(cell(21401).at<Text>("txtPgs").getString(), "剩余次数(0/1)");
}

TEST_F(ActivityCells, ACountdownFromAClockAtTheBottomOfItsRangeRunsOnToAnEndAtTheTop) {
    ActivityContent timed = record(3000109, ActState::Got, 1);
    timed.expire_time = INT64_MAX;
    show({timed});
    // The clock goes to -2^63 once the cell exists, so the time left is 2^64 - 1 seconds, more
    // than int64_t holds. A wrapped difference would be -1 and look like an end already past.
    TimeUtil.setCurTimeStamp(-0x1p63);
    player.wait(1.5);
    ASSERT_EQ(cells(3000109).size(), 1u) << "an end still to come keeps its cell";
    EXPECT_TRUE(cell(3000109).at("txtTime").isVisible());
}

TEST_F(ActivityCells, ALimitedPackPressedAtItsLimitSaysSo) {
    // The progress of 1 uses up the limit of 1, while a left_time of 1 keeps the price button on
    // show, so the press is answered with the notice.
    show({record(3000103, ActState::Got, 1, 1)});
    player.tapBeside("倒数礼包", "btnGo", 0);
    EXPECT_TRUE(player.sees("无剩余购买次数"));
}

namespace {

/// Two boards, the second of board kind 2, so that their lists differ.
class ActivityCellsTwoBoards : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        ActivityConfig.substitute(
            R"({"id": 30001, "name": "第一活动", "type": 1, "show": 1, "order": 1, "content": [)" + contentIds() + R"(]}
{"id": 30002, "name": "第二活动", "type": 1, "show": 1, "order": 2, "view_type": 2, "content": [3000201]})");
        std::string rows;
        // The ids have to match those that contentIds() gives the board: 3000101 to 3000140.
        for (int n = 1; n <= kCells; ++n) {
            rows += formatText(R"({"id": %s, "activity_id": 30001, "type": 1, "desc": "目标%s", "value": [99]})",
                               3000100 + n, n) +
                    "\n";
        }
        rows += R"({"id": 3000201, "activity_id": 30002, "type": 1, "desc": "另一目标", "value": [99]})";
        ActivityContentConfig.substitute(rows);
    }
    int cellsOf(const char* list) const { return player.node<ListView>(list).getItemCount(); }
    static std::string contentIds() {
        std::string ids;
        for (int n = 1; n <= kCells; ++n) ids += (n > 1 ? ", " : "") + std::to_string(3000100 + n);
        return ids;
    }
    /// Enough that some are still to come when the player turns away.
    static constexpr int kCells = 40;
};

}  // namespace

TEST_F(ActivityCellsTwoBoards, SwitchingBoardsWhileCellsAreComingMakesEachOnce) {
    std::vector<ActivityContent> records;
    for (int n = 1; n <= kCells; ++n)
        records.push_back({.id = 30001, .content_id = 3000100 + n, .state = ActState::Got});
    records.push_back({.id = 30002, .content_id = 3000201, .state = ActState::Got});
    Game.actCom->getDB().setActLst(records);
    player.tapText("活动");
    player.waitUntil([] { return Game.uiManager->isOpen<ActivityView>(); });
    // Straight away to the second board and back, while the first one's cells are still being made.
    player.tapText("第二活动", 0).tapText("第一活动", 0);
    player.wait(1.5);
    EXPECT_EQ(Game.uiManager->getLayer<ActivityView>()->getCurActId(), 30001);
    // Exactly 40 must stand in the list: more would mean that work left over from the first visit
    // went on beside that of the second, and fewer that the return did not finish the list.
    EXPECT_EQ(cellsOf("panBottom/lv"), kCells);
}
