#include "ui/slg/slgAward/CCSlgAwardBox.h"

#include "engine/core/Findings.h"

CCSlgAwardBox::CCSlgAwardBox(Node& panel, TaskCom* ctrler) : TaskPage(panel, ctrler) {}

void CCSlgAwardBox::init() {
    notYetBuilt("CCSlgAwardBox::init");
}

void CCSlgAwardBox::notify(Topic /*topic*/, const EventData& /*data*/) {
    notYetBuilt("CCSlgAwardBox::notify");
}
