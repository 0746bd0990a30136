#include "ui/activity/LotteryAct.h"

#include "engine/core/Findings.h"

bool LotteryAct::isRolling() const {
    notYetBuilt("LotteryAct::isRolling");
    return false;
}

void LotteryAct::setCallback(Task task) {
    notYetBuilt("LotteryAct::setCallback");
    task();
}

void LotteryAct::initText() {
    notYetBuilt("LotteryAct::initText");
}

void LotteryAct::updateLog(const std::vector<std::string>& /*entries*/) {
    notYetBuilt("LotteryAct::updateLog");
}
