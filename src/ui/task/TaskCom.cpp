#include "ui/task/TaskCom.h"

GAME_MODULE(TaskCom)

void TaskCom::openTaskView(int /*page*/) {
    notYetBuiltOpener("TaskCom::openTaskView");
}

void TaskCom::openTaskCoreView() {
    notYetBuiltOpener("TaskCom::openTaskCoreView");
}

void TaskCom::reqAchData() {
    notYetBuilt("TaskCom::reqAchData");
}

void TaskCom::reqBoxData() {
    notYetBuilt("TaskCom::reqBoxData");
}

void TaskCom::reqSlgTaskData(Task done) {
    notYetBuilt("TaskCom::reqSlgTaskData");
    done();
}

void TaskCom::reqSlgAwardBox(bool /*withValue*/) {
    notYetBuilt("TaskCom::reqSlgAwardBox");
}

void TaskCom::reqGroupBuyInfo() {
    notYetBuilt("TaskCom::reqGroupBuyInfo");
}

int TaskCom::getTotalRedNum() const {
    notYetBuilt("TaskCom::getTotalRedNum");
    return 0;
}

void TaskCom::openWorldAreaTaskUI(int /*area*/) {
    notYetBuiltOpener("TaskCom::openWorldAreaTaskUI");
}

void TaskCom::onProtocol(int /*command*/, const s2c_slg_area& /*record*/) {
    notYetBuilt("TaskCom::onProtocol");
}
