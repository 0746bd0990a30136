// The award-chest page of the task view against the local server: starting a chest, opening another for gold and the
// opening show an item a tap, a chest made ready by the clock and opened by a tap, and dragging chests between slots.
#include <gmock/gmock.h>

#include <algorithm>

#include "config/CultivatedChestConfig.h"
#include "config/DhConfig.h"
#include "config/DungeonConfig.h"
#include "config/ItemConfig.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "protocol/task.h"
#include "server/features/activity.h"
#include "server/features/game_system.h"
#include "server/features/task.h"
#include "support/Bot.h"
#include "support/Journey.h"
#include "support/Openings.h"
#include "types/AttrType.h"
#include "types/SystemFuncType.h"
#include "ui/activity/ActivityCom.h"
#include "ui/activity/ActivityDB.h"
#include "ui/common/UIManager.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/slgAward/CCSlgAwardBoxOpenAnim.h"
#include "ui/slg/slgAward/CCSlgBoxopen.h"
#include "ui/task/TaskCom.h"
#include "ui/task/TaskDB.h"
#include "ui/task/TaskView.h"

namespace {

/// The shards of the attendant that the mid-game account chose in the four-pick-one.
constexpr int kChosenShards = 14402;

class ChestJourney : public Journey {
protected:
    template <class View>
    static View* open() {
        View* view = Game.uiManager->getLayer<View>();
        return view && !view->isDirty() ? view : nullptr;
    }
    static TaskDB& store() { return *Game.taskDB; }
    void openChests() {
        player.tap("btnTask").wait(1);
        ASSERT_TRUE(open<TaskView>());
        player.tapText("宝箱").wait(1.2);
    }
    /// The slots stand left to right in slot order while none is dragged.
    static Node& slot(int n) {
        Node& row = Game.taskCom->getView<TaskView>()->at("panel/panSlgAwardBox/panMain/panBottom/panLst");
        std::vector<Node*> slots;
        for (const Ref<Node>& child : row.getChildren()) slots.push_back(child.get());
        std::ranges::sort(slots, {}, [](Node* box) { return box->getPositionX(); });
        return *slots.at(size_t(n - 1));
    }
    static Vec2 centreOf(Node& node) {
        return node.convertToWorldSpace({node.getContentWidth() / 2, node.getContentHeight() / 2});
    }
    void dragSlot(int from, int to) {
        player.drag(centreOf(slot(from)), centreOf(slot(to)), 0.4);
        player.wait(0.5);
    }
    static std::vector<bool> arrows() {
        std::vector<bool> shown;
        for (int n = 1; n <= 3; ++n) shown.push_back(slot(n).at("imgSel").isVisible());
        return shown;
    }
    server::TaskBook& book() { return me().state<server::TaskBook>(); }
    /// From its open details, starts the chest in slot n and opens it at once for gold, through the show.
    void startAndOpenForGold(int n) {
        player.tapText("开始解锁").wait(1);
        player.tap(slot(n)).wait(0.6).tapText("加速开启").wait(0.6).tapText("确定").wait(0.6);
        tapThroughTheShow();
    }
    /// The name in the open details' fourth cell, which shows only once something fills it.
    static std::string fourthCell() {
        const Node& cell = open<CCSlgBoxopen>()->at("panMain/panItems/panItem4");
        return cell.isVisible() ? cell.at<Text>("item/labName").getString() : "";
    }
    /// The template ids of the client's slots 1 to 3.
    static std::vector<int> tids() {
        std::vector<int> shown;
        for (int n = 1; n <= 3; ++n) {
            const SlgAwardBox* chest = store().getSlgAwardBox(n);
            shown.push_back(chest ? chest->tid : 0);
        }
        return shown;
    }
    /// Taps through the opening show to its end; answers how many items it showed.
    int tapThroughTheShow() {
        int shown = 0;
        for (int taps = 0; taps < 12 && open<CCSlgAwardBoxOpenAnim>(); ++taps) {
            player.tap("panMain", 0).wait(1.1);
            if (CCSlgAwardBoxOpenAnim* show = open<CCSlgAwardBoxOpenAnim>()) shown = show->getShown();
        }
        return shown;
    }
};

TEST_F(ChestJourney, StartingAChestThenOpeningAnotherForGoldShowsItsItemsATap) {
    openChests();
    ASSERT_GE(store().getSlgAwardBoxMaxCnt(), 3);
    ASSERT_EQ(tids(), (std::vector<int>{1001, 101, 102}));
    EXPECT_TRUE(player.sees("2小时后开启")) << "a chest not started tells its unlock time in words";
    EXPECT_EQ(arrows(), (std::vector<bool>{true, true, true})) << "with none unlocking, every chest may be started";
    player.shot("chest-page");

    player.tap(slot(1)).wait(0.6);
    ASSERT_TRUE(open<CCSlgBoxopen>());
    EXPECT_EQ(open<CCSlgBoxopen>()->getMode(), CCSlgBoxopen::Mode::Start);
    EXPECT_TRUE(player.sees("开始解锁"));
    EXPECT_EQ(fourthCell(), ItemConfig.at(kChosenShards).name) << "the chosen attendant's, while its recruitment runs";
    player.shot("chest-details");
    player.tapText("开始解锁").wait(1);
    EXPECT_FALSE(open<CCSlgBoxopen>()) << "starting closes the dialog";
    EXPECT_NE(book().chests.at(1).start_time, 0);
    EXPECT_TRUE(store().getSlgAwardBox(1)->is_start);
    player.wait(2);
    EXPECT_TRUE(player.sees("01:59:5")) << "an unlocking chest counts down";
    EXPECT_EQ(arrows(), (std::vector<bool>{false, false, false}));
    player.shot("chest-unlocking");

    // Another chest can now only be opened at once, for its whole price.
    const int64_t gold = holds(E_CURRENCY_ATTR::GOLD);
    const int64_t silver = holds(E_CURRENCY_ATTR::SILVER);
    player.tap(slot(2)).wait(0.6);
    ASSERT_TRUE(open<CCSlgBoxopen>());
    EXPECT_EQ(open<CCSlgBoxopen>()->getMode(), CCSlgBoxopen::Mode::BuyWaiting);
    EXPECT_TRUE(player.sees("立即开启"));
    player.tapText("立即开启").wait(0.6);
    EXPECT_TRUE(player.sees("是否花费20元宝立即开启宝箱？"));
    player.tapText("确定").wait(0.6);
    ASSERT_TRUE(open<CCSlgAwardBoxOpenAnim>()) << "the gain came while the action waited for its reply";
    EXPECT_FALSE(open<CCSlgBoxopen>());
    EXPECT_TRUE(player.sees("剩余4件"));
    player.shot("chest-opening");
    player.tap("panMain", 0).wait(0.5);
    EXPECT_EQ(open<CCSlgAwardBoxOpenAnim>()->getShown(), 1);
    EXPECT_TRUE(player.sees("剩余3件"));
    player.shot("chest-opening-item");
    EXPECT_EQ(tapThroughTheShow(), 4);
    EXPECT_FALSE(open<CCSlgAwardBoxOpenAnim>());
    EXPECT_EQ(holds(E_CURRENCY_ATTR::GOLD), gold - 20);
    EXPECT_GE(holds(E_CURRENCY_ATTR::SILVER) - silver, 30000);
    EXPECT_EQ(store().getSlgAwardBox(2), nullptr);
    EXPECT_TRUE(player.sees("空位"));
    player.shot("chest-emptied");
}

TEST_F(ChestJourney, AChestReadyByTheClockOpensAtATapAndTheShowEndsAfterTheLastItem) {
    openChests();
    player.tap(slot(2)).wait(0.6).tapText("开始解锁").wait(1);
    ASSERT_TRUE(store().getSlgAwardBox(2)->is_start);
    passTime(CultivatedChestConfig.at(101).need_time + 1);
    player.wait(1.5);
    EXPECT_TRUE(store().getSlgAwardBox(2)->is_complete);
    EXPECT_TRUE(player.sees("点击开启"));
    EXPECT_EQ(arrows(), (std::vector<bool>{false, true, false})) << "only the ready chest";
    player.shot("chest-ready");
    player.tap(slot(2)).wait(0.6);
    ASSERT_TRUE(open<CCSlgAwardBoxOpenAnim>()) << "a ready chest opens at a tap, without the dialog";
    for (int item = 1; item <= 3; ++item) player.tap("panMain", 0).wait(1.1);
    player.tap("panMain", 0).wait(0.3);
    EXPECT_TRUE(player.sees("奖励已全部领取")) << "the last item says so";
    player.tap("panMain", 0).wait(0.3);
    EXPECT_TRUE(open<CCSlgAwardBoxOpenAnim>()) << "taps wait 0.8 s after the last item";
    player.wait(0.6).tap("panMain", 0).wait(0.3);
    EXPECT_FALSE(open<CCSlgAwardBoxOpenAnim>());
}

TEST_F(ChestJourney, DraggingSwapsChestsMovesOneToAnEmptySlotAndARefusalPutsThemBack) {
    openChests();
    dragSlot(1, 2);
    EXPECT_EQ(tids(), (std::vector<int>{101, 1001, 102})) << "the swap shows before the reply";
    EXPECT_EQ(server.received(cmd::SlgAwardBoxSwap).back(), Value::list({1, 2}));
    EXPECT_EQ(book().chests.at(1).tid, 101);
    EXPECT_THAT(toasts(), testing::Contains("宝箱位置已交换"));

    refuse(cmd::SlgAwardBoxSwap.id, TaskCode::SlotLocked);
    dragSlot(2, 3);
    EXPECT_EQ(tids(), (std::vector<int>{101, 1001, 102})) << "a refused swap is put back";
    EXPECT_EQ(book().chests.at(3).tid, 102);

    // A short wobble over its own slot is a tap.
    player.drag(centreOf(slot(3)), centreOf(slot(3)) + Vec2{12, 10}, 0.2).wait(0.6);
    EXPECT_TRUE(open<CCSlgBoxopen>());
}

TEST_F(ChestJourney, AnEmptyOpenSlotTakesADraggedChestAndALockedOneDoesNot) {
    arrange([&] { book().chests.erase(3); });
    Game.taskCom->reqSlgAwardBox();
    openChests();
    const int unlocked = store().getSlgAwardBoxMaxCnt();
    ASSERT_GE(unlocked, 3);
    EXPECT_TRUE(player.sees("空位"));
    player.tap(slot(3)).wait(0.6);
    EXPECT_FALSE(open<CCSlgBoxopen>()) << "an empty slot takes no taps";
    dragSlot(1, 3);
    EXPECT_EQ(tids(), (std::vector<int>{0, 101, 1001}));
    EXPECT_EQ(book().chests.count(1), 0u);
    if (unlocked < 5) {
        const size_t sent = server.received(cmd::SlgAwardBoxSwap).size();
        dragSlot(2, unlocked + 1);
        EXPECT_EQ(server.received(cmd::SlgAwardBoxSwap).size(), sent) << "a locked slot takes nothing";
        EXPECT_EQ(tids(), (std::vector<int>{0, 101, 1001}));
        player.shot("chest-locked-slot");
    }
}

TEST_F(ChestJourney, TheServerRefusesChestsOfOthersChestsNotReadyASecondStartAndLockedSlots) {
    Bot bot(server, "chestbot");
    const int64_t mine = book().chests.at(1).id;
    // The client offers neither of these, but a late tap may still send them: the server refuses, nothing changes.
    const SlgAwardBox first = *store().getSlgAwardBox(1);
    Game.taskCom->reqOPSlgAwardBox(first.id, first.tid, int(SlgAwardBoxOp::Open));
    player.wait(0.5);
    EXPECT_EQ(book().chests.at(1).start_time, 0) << "a chest not started is not ready";
    Game.taskCom->reqOPSlgAwardBox(first.id, first.tid, int(SlgAwardBoxOp::Start));
    player.wait(0.5);
    ASSERT_NE(book().chests.at(1).start_time, 0);
    const SlgAwardBox second = *store().getSlgAwardBox(2);
    Game.taskCom->reqOPSlgAwardBox(second.id, second.tid, int(SlgAwardBoxOp::Start));
    player.wait(0.5);
    EXPECT_EQ(book().chests.at(2).start_time, 0) << "one chest unlocks at a time";
    EXPECT_FALSE(store().getSlgAwardBox(2)->is_start);
    // A player whose chests have just opened has their first slots open only: a chest in a later one waits, and
    // cannot be moved.
    server::Player& fresh = server.player("chestbot");
    int locked = 0;
    arrange([&] {
        raiseToOpen(fresh, {E_SYSTEM_TYPE::SLG_AWARD_BOX});
        while (locked < int(SYS_TO_SLG_AWARD_BOX.size()) && server::isFunctionOpen(fresh, SYS_TO_SLG_AWARD_BOX[locked]))
            ++locked;
        fresh.state<server::TaskBook>().chests[++locked] = {.id = 77, .tid = 1001};
    });
    ASSERT_LE(locked, int(SYS_TO_SLG_AWARD_BOX.size()));
    EXPECT_EQ(bot.ask(cmd::SlgAwardBoxOpCmd, {int64_t(77), int(SlgAwardBoxOp::Start)}).code, TaskCode::SlotLocked);
    EXPECT_EQ(bot.ask(cmd::SlgAwardBoxSwap, {1, locked}).code, TaskCode::SlotLocked);
    EXPECT_EQ(bot.ask(cmd::SlgAwardBoxOpCmd, {mine, int(SlgAwardBoxOp::OpenForGold)}).code, TaskCode::NoSuchChest)
        << "another player's chest";
}

TEST_F(ChestJourney, CultivationGatheredFillsTheValueAndAFullValueBringsAChest) {
    const int64_t need = DhConfig.at(Game.playerDB->getCurDHId()).need_culti;
    arrange([&] { book().chests.erase(3); });
    grant({{E_BASE_ATTR::DH_EXP, need / 2}});
    player.wait(0.5);
    EXPECT_EQ(store().getSlgAwardBoxValue(), need / 2);
    grant({{E_BASE_ATTR::DH_EXP, need}});
    player.wait(0.5);
    EXPECT_EQ(book().chests.at(3).tid, 1001);
    EXPECT_EQ(store().getSlgAwardBoxValue(), need / 2 + need - need);
    ASSERT_NE(store().getSlgAwardBox(3), nullptr);
}

TEST_F(ChestJourney, TheGoldShownForAChestIsWhatTheServerTakes) {
    // A silver chest of 3 hours with 5580 s left costs 60 × 5580 / 10800 = 31 gold exactly, which a count in
    // fractions gives as a hair above 31.
    constexpr int kSilverChest = 1002;
    constexpr int64_t kLeft = 5580;
    const CultivatedChestRow& row = CultivatedChestConfig.at(kSilverChest);
    ASSERT_EQ(row.need_time, 10800);
    ASSERT_EQ(row.cost_gold, 60);
    setHolding({E_CURRENCY_ATTR::GOLD, 1000});
    openChests();
    // As the client's clock counts it.
    const auto now = int64_t(TimeUtil.getCurTimeStamp());
    arrange([&] {
        server::SlgChest& chest = book().chests.at(1);
        chest.tid = kSilverChest;
        chest.start_time = now - (row.need_time - kLeft);
        chest.end_time = now + kLeft;
    });
    Game.taskCom->reqSlgAwardBox(false);
    player.wait(0.2);
    const SlgAwardBox shown = *store().getSlgAwardBox(1);
    ASSERT_EQ(shown.left_time, kLeft);
    EXPECT_EQ(shown.cost_gold, 31);
    const int64_t gold = holds(E_CURRENCY_ATTR::GOLD);
    player.tap(slot(1)).wait(0.6);
    ASSERT_TRUE(open<CCSlgBoxopen>());
    EXPECT_EQ(open<CCSlgBoxopen>()->getMode(), CCSlgBoxopen::Mode::BuyRunning);
    player.tapText("加速开启").wait(0.6);
    EXPECT_TRUE(player.sees("是否花费31元宝立即开启宝箱？"));
    player.shot("chest-open-for-gold");
    player.tapText("确定").wait(0.6);
    tapThroughTheShow();
    EXPECT_EQ(gold - holds(E_CURRENCY_ATTR::GOLD), 31);
}

// While the four-pick-one's recruitment runs, a chest's fourth cell shows the chosen attendant's shards, which opening
// it gives; with no attendant chosen the cell shows, and the chest gives, the chest's own fourth drop.
TEST_F(ChestJourney, TheFourthCellShowsTheChosenAttendantsShardsAndTheChestGivesThem) {
    const AttrTriple shards = DropShowConfig.at(72000101).showlist.front();
    ASSERT_EQ(shards.subtype, kChosenShards);
    setHolding({E_CURRENCY_ATTR::GOLD, 1000});
    openChests();
    ASSERT_EQ(Game.actCom->getDB().get4pick1AttendantId(), 2402);
    player.tap(slot(1)).wait(0.6);
    ASSERT_TRUE(open<CCSlgBoxopen>());
    EXPECT_EQ(fourthCell(), ItemConfig.at(kChosenShards).name);
    const auto& count = open<CCSlgBoxopen>()->at<Text>("panMain/panItems/panItem4/item/labNum");
    EXPECT_TRUE(count.isVisible());
    EXPECT_THAT(count.getString(), testing::HasSubstr(formatText("%s", shards.num)));
    player.shot("chest-details-chosen-shards");
    const int64_t held = holds(kChosenShards);
    startAndOpenForGold(1);
    EXPECT_EQ(holds(kChosenShards), held + shards.num);

    arrange([&] { server::fourPickOneOf(me()) = 0; });
    Game.actCom->reqActivity4pick1(0, 0);
    player.wait(0.5);
    ASSERT_EQ(Game.actCom->getDB().get4pick1AttendantId(), 0);
    player.tap(slot(2)).wait(0.6);
    ASSERT_TRUE(open<CCSlgBoxopen>());
    EXPECT_EQ(fourthCell(), ItemConfig.at(10998).name)
        << "the open recharge page gives nothing to preview, so the fourth cell shows the chest's own drop";
    player.shot("chest-details-no-choice");
    startAndOpenForGold(2);
    EXPECT_EQ(holds(kChosenShards), held + shards.num);
}

}  // namespace

// On every shape the details dialog points at the tapped slot from above: its pointer covers neither the slot, its
// bobbing arrow and its name, nor the page's hint above the slots, and the dialog and its chest stay on the screen.
TEST_F(ChestJourney, TheDetailsPointAtTheTappedSlotFromAboveOnEveryShape) {
    for (const Size size : {Size{640, 1136}, Size{1080, 2340}, Size{1536, 2048}}) {
        director().setFrameSize(size);
        openChests();
        for (const int n : {1, 3}) {
            Node& tapped = slot(n);
            const Rect hint = tapped.getParent()->getParent()->getChildren().front()->getGlobalFixedBoundingBox();
            player.tap(tapped).wait(0.6);
            ASSERT_TRUE(open<CCSlgBoxopen>()) << size.width << ": slot " << n;
            const Node& dialog = *open<CCSlgBoxopen>();
            const Rect pointer = dialog.at("panMain/imgPT").getGlobalFixedBoundingBox();
            const Rect screen = dialog.getGlobalFixedBoundingBox();
            const std::string where = formatText("%s: slot %s", size.width, n);
            EXPECT_NEAR(pointer.center().x, centreOf(tapped).x, 1) << where;
            for (const auto& [what, box] : {std::pair{"slot", tapped.getGlobalFixedBoundingBox()},
                                            {"name", tapped.at("panOpen/txtName").getGlobalFixedBoundingBox()},
                                            {"arrow", tapped.at("imgSel").getGlobalFixedBoundingBox()},
                                            {"hint", hint}})
                EXPECT_GT(pointer.y, box.top()) << where << ": the pointer covers the " << what;
            EXPECT_LE(dialog.at("panMain").getGlobalFixedBoundingBox().top(), screen.top()) << where;
            EXPECT_LT(dialog.at("panAnim").getWorldPosition().y, screen.top()) << where;
            player.tap("btnClose").wait(0.5);
        }
        Game.uiManager->closeAllView();
        player.wait(0.5);
    }
}
