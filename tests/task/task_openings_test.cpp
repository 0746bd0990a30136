// The task pages and the bag send their requests only once their function has opened, and the server refuses them
// below it by the same rule; the world-area tasks, and the items that other screens use, stay open to every player.
#include "config/ConfigCom.h"
#include "config/GameSystemConfig.h"
#include "config/ItemConfig.h"
#include "config/TaskConfig.h"
#include "data/GameSystemCom.h"
#include "protocol/item.h"
#include "protocol/task.h"
#include "server/features/bag.h"
#include "server/features/game_system.h"
#include "server/features/task.h"
#include "slg/WorldMapJourney.h"
#include "support/Openings.h"
#include "support/RawRequests.h"
#include "types/SystemFuncType.h"
#include "ui/task/TaskCom.h"
#include "ui/task/TaskView.h"
#include "ui/tool/ToolCom.h"
#include "ui/tool/ToolDB.h"

namespace {

/// An item that nothing else asks for, which a function's row is made to ask for as well.
constexpr int kToken = kOpeningToken;
constexpr int kSilverBag = 10010;
constexpr int kChooseOneBox = 10440;
constexpr int kTalismanChip = 23101;
constexpr int kDailyTask = 100;
constexpr int kAreaTask = 101;
constexpr int kAchievement = 201;
constexpr int kDaoHangTask = 1001;

class BehindThePages : public RawRequests {
protected:
    /// The rows of the functions named ask for the token besides, so that they close until the player holds it.
    static void closeUntilToken(int system) { askForTokensBesides({{system, 1}}); }

    /// Sends what the client sends for `tap`, and tells whether it reached the server.
    bool sends(AnyCommand command, FunctionRef<void()> tap) {
        const size_t before = server.received(command.id).size();
        tap();
        player.wait(0.5);
        return server.received(command.id).size() > before;
    }

    server::TaskBook& book() { return me().state<server::TaskBook>(); }

    /// The task waits in its list with its reward to claim.
    static void claimable(server::TaskList& list, int id) {
        list.taken.erase(id);
        list.accepted[id] = TaskData{.id = id, .state = TaskState::CanSubmit, .progress = 1};
    }

    int64_t stackOf(int tid) { return Game.toolDB->getToolSidByTid(tid).value_or(0); }
};

TEST_F(BehindThePages, AClaimIsRefusedOnlyForTheKindWhosePageIsClosedAndTheWorldAreaTasksStayOpen) {
    closeUntilToken(TaskSystem::Daily);
    arrange([&] {
        setHolding(AttrTriple::item(kToken, 0));
        claimable(book().daily, kDailyTask);
        claimable(book().area, kAreaTask);
    });
    ASSERT_FALSE(server::isFunctionOpen(me(), TaskSystem::Daily));

    EXPECT_FALSE(sends(cmd::TaskSubmit, [] { Game.taskCom->reqSubmitTask(TaskType::Daily, kDailyTask); }))
        << "the daily page's claim waits for its function";
    EXPECT_EQ(ask(cmd::TaskSubmit, {int(TaskType::Daily), kDailyTask}), ResultCode::NotOpen);
    EXPECT_EQ(ask(cmd::TaskSubmit, {int(TaskType::Daily), 0}), ResultCode::NotOpen) << "nor all of them at once";
    EXPECT_EQ(book().daily.accepted.at(kDailyTask).state, TaskState::CanSubmit) << "the task is left as it was";
    EXPECT_FALSE(book().daily.taken.contains(kDailyTask));

    // The same requests for the world map's area tasks, which every player has, and their list.
    EXPECT_EQ(ask(cmd::TaskList, {0}), 0);
    EXPECT_TRUE(sends(cmd::TaskSubmit, [] { Game.taskCom->reqSubmitTask(TaskType::WorldArea, kAreaTask); }));
    EXPECT_TRUE(book().area.taken.contains(kAreaTask));

    arrange([&] { setHolding(AttrTriple::item(kToken, 1)); });
    EXPECT_TRUE(sends(cmd::TaskSubmit, [] { Game.taskCom->reqSubmitTask(TaskType::Daily, kDailyTask); }));
    EXPECT_TRUE(book().daily.taken.contains(kDailyTask));
}

/// Achievements and DaoHang tasks share one list and one request, told apart by the task's row.
TEST_F(BehindThePages, ClaimingAllAchievementsLeavesTheDaoHangTasksWhileTheirPageIsClosed) {
    closeUntilToken(TaskSystem::DaoHang);
    arrange([&] {
        setHolding(AttrTriple::item(kToken, 0));
        claimable(book().ach, kAchievement);
        claimable(book().ach, kDaoHangTask);
    });
    ASSERT_TRUE(server::isFunctionOpen(me(), TaskSystem::Achievements));
    ASSERT_FALSE(server::isFunctionOpen(me(), TaskSystem::DaoHang));

    EXPECT_FALSE(sends(cmd::TaskSubmit, [] { Game.taskCom->reqSubmitTask(TaskType::Achieve, kDaoHangTask); }));
    EXPECT_EQ(ask(cmd::TaskSubmit, {int(TaskType::Achieve), kDaoHangTask}), ResultCode::NotOpen);
    EXPECT_EQ(ask(cmd::TaskSubmit, {int(TaskType::Achieve), 0}), 0);
    EXPECT_TRUE(book().ach.taken.contains(kAchievement));
    EXPECT_TRUE(book().ach.accepted.contains(kDaoHangTask)) << "the closed page's task waits";
    // The next achievements of the chain may be done at once; once they are claimed, what is left is behind the page.
    int code = 0;
    for (size_t claims = 0; code == 0 && claims <= TaskAchConfig.size(); ++claims)
        code = ask(cmd::TaskSubmit, {int(TaskType::Achieve), 0});
    EXPECT_EQ(code, ResultCode::NotOpen);
    EXPECT_TRUE(book().ach.accepted.contains(kDaoHangTask));

    arrange([&] { setHolding(AttrTriple::item(kToken, 1)); });
    EXPECT_TRUE(sends(cmd::TaskSubmit, [] { Game.taskCom->reqSubmitTask(TaskType::Achieve, kDaoHangTask); }));
    EXPECT_TRUE(book().ach.taken.contains(kDaoHangTask));
}

/// A chest's slot counts as open on both sides by its function's opening, not by its conditions alone: a slot whose
/// function the server opens stays locked, its conditions met, until the server has opened it.
TEST_F(BehindThePages, AChestSlotIsOpenOnceItsFunctionIsNotOnceItsConditionsAreMet) {
    constexpr int kSecondSlot = 406;
    const std::string file = GameSystemConfig.file();
    std::string rows = ConfigCom::readFile(file).value();
    const std::string row = formatText(R"("id": %d, )", kSecondSlot);
    ASSERT_NE(rows.find(row), std::string::npos);
    rows.replace(rows.find(row), row.size(), row + R"("from_server": 1, )");
    ConfigCom::substituteFile(file, rows);
    int64_t chest = 0;
    arrange([&] {
        chest = server.world().newId();
        book().chests = {{2, {.id = chest, .tid = 1001}}};
    });
    ASSERT_TRUE(me().has(GameSystemConfig.at(kSecondSlot).condition));
    EXPECT_EQ(ask(cmd::SlgAwardBoxOpCmd, {chest, int(SlgAwardBoxOp::Open)}), TaskCode::SlotLocked);
    arrange([&] { server::openFunction(me(), kSecondSlot); });
    EXPECT_EQ(ask(cmd::SlgAwardBoxOpCmd, {chest, int(SlgAwardBoxOp::Open)}), TaskCode::ChestNotReady)
        << "the slot is open, and its chest not yet unlocked";
}

/// A use by stack and a choice of a choose-one item come from the bag and its item rows; a compose of chips by stack
/// comes also from the talisman's stars and the breakthrough, and a use by kind from many screens, each behind its own
/// function.
TEST_F(BehindThePages, TheBagsOwnUsesWaitForTheBagWhileChipsComposeAndItemsOfOtherScreensAreUsed) {
    closeUntilToken(toInt(E_SYSTEM_TYPE::TOOL));
    arrange([&] {
        setHolding(AttrTriple::item(kToken, 0));
        setHolding(AttrTriple::item(kSilverBag, 5));
        setHolding(AttrTriple::item(kChooseOneBox, 2));
        setHolding(AttrTriple::item(kTalismanChip, ItemConfig.at(kTalismanChip).chip_compose.need));
    });
    ASSERT_FALSE(server::isFunctionOpen(me(), toInt(E_SYSTEM_TYPE::TOOL)));
    const AttrTriple choice = ItemConfig.at(kChooseOneBox).effect_param.front();

    EXPECT_FALSE(sends(cmd::UseItemById, [&] { Game.toolCom->reqToUseItemByID(stackOf(kSilverBag), 1); }));
    EXPECT_FALSE(
        sends(cmd::ExchangeItem, [&] { Game.toolCom->reqToExchange(kChooseOneBox, 1, choice.type, choice.subtype); }));
    EXPECT_EQ(ask(cmd::UseItemById, {stackOf(kSilverBag), int64_t(1)}), ResultCode::NotOpen);
    EXPECT_EQ(ask(cmd::ExchangeItem, {kChooseOneBox, int64_t(1), choice.type, choice.subtype}), ResultCode::NotOpen);
    EXPECT_EQ(holds(kSilverBag), 5);
    EXPECT_EQ(holds(kChooseOneBox), 2);

    EXPECT_TRUE(sends(cmd::UseItemById, [&] { Game.toolCom->reqToUseItemByID(stackOf(kTalismanChip), 1); }))
        << "the talisman's stars compose its chips by stack";
    EXPECT_EQ(holds(kTalismanChip), 0);
    EXPECT_TRUE(sends(cmd::UseItemByTid, [] { Game.toolCom->reqToUseItemByTid(kSilverBag, 1); }));
    EXPECT_EQ(holds(kSilverBag), 4);

    arrange([&] { setHolding(AttrTriple::item(kToken, 1)); });
    EXPECT_TRUE(sends(cmd::UseItemById, [&] { Game.toolCom->reqToUseItemByID(stackOf(kSilverBag), 1); }));
    EXPECT_EQ(holds(kSilverBag), 3);
    EXPECT_TRUE(
        sends(cmd::ExchangeItem, [&] { Game.toolCom->reqToExchange(kChooseOneBox, 1, choice.type, choice.subtype); }));
    EXPECT_EQ(holds(kChooseOneBox), 1);
}

/// The world map's award entry leads to the chests' page of the task view, which waits for the chests to open: the
/// cave stands a level below them, and then at theirs.
TEST_F(BehindThePages, TheWorldMapsAwardEntryTellsWhatTheChestsWaitForUntilTheyOpen) {
    const GameSystemRow& chests = GameSystemConfig.at(toInt(E_SYSTEM_TYPE::SLG_AWARD_BOX));
    const auto cave = std::ranges::find_if(chests.condition, [](const AttrTriple& condition) {
        return condition.is(AttrTriple(E_BUILDING_TYPE::DONGFU));
    });
    ASSERT_NE(cave, chests.condition.end());
    arrange([&] { setHolding(cave->withNum(cave->num - 1)); });
    enterWorldMap(player);
    const size_t before = toasts().size();
    player.tap("panRow/entryAwardBox/btn").wait(1).shot("award-entry-closed");
    EXPECT_FALSE(Game.uiManager->isOpen<TaskView>());
    ASSERT_GT(toasts().size(), before) << "the tip says what it waits for";
    EXPECT_EQ(toasts().back(), Game.gameSystemCom->getConditionStr(*cave));

    arrange([&] { setHolding(*cave); });
    player.tap("panRow/entryAwardBox/btn").wait(1.2).shot("award-entry-open");
    ASSERT_TRUE(Game.uiManager->isOpen<TaskView>());
    EXPECT_TRUE(Game.taskCom->getView<TaskView>()->at("panel/panSlgAwardBox").isVisible());
}

}  // namespace
