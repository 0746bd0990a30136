// The task view against the local server: the daily page with its point boxes and claim-all, the achievement page and
// its stage list, the hidden DaoHang page, and tasks that move as the player fights, levels and uses items.
#include "engine/widget/Button.h"
#include "engine/widget/Text.h"
#include "protocol/task.h"
#include "support/Journey.h"
#include "ui/common/UIManager.h"
#include "ui/task/AchRewardView.h"
#include "ui/task/ActRewardView.h"
#include "ui/task/TaskCom.h"
#include "ui/task/TaskDB.h"
#include "ui/task/TaskView.h"

namespace {

class TaskJourney : public Journey {
protected:
    template <class View>
    static bool isOpen() {
        return Game.uiManager->isOpen<View>();
    }
    TaskView& view() { return *Game.taskCom->getView<TaskView>(); }
    void openTasks() {
        player.tap("btnTask").wait(1);
        ASSERT_TRUE(isOpen<TaskView>()) << ::testing::PrintToString(toasts()) << server.received(cmd::TaskList).size() << Game.taskDB->isInitialised() << Game.uiManager->isOpen("TaskView");
    }
};

TEST_F(TaskJourney, Debug) {
    Game.taskCom->reqTaskData();
    player.wait(1);
    make<TaskView>(&*Game.taskCom, 0);
}

TEST_F(TaskJourney, TheHudOpensTheDailyPage) {
    openTasks();
    EXPECT_EQ(view().getSelectedPage(), TaskView::kDailyPage);
    EXPECT_TRUE(player.sees("活跃度"));
    player.shot("task-daily");
    player.tapText("成就").wait(1);
    player.shot("task-achieve");
    player.tapText("成就奖励").wait(1);
    EXPECT_TRUE(isOpen<AchRewardView>());
    player.shot("task-stages");
}

}  // namespace
