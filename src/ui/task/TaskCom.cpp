#include "ui/task/TaskCom.h"

GAME_MODULE(TaskCom)

void TaskCom::openTaskView(int /*page*/) {
    notYetBuiltOpener("TaskCom::openTaskView");
}

void TaskCom::openTaskCoreView() {
    notYetBuiltOpener("TaskCom::openTaskCoreView");
}
