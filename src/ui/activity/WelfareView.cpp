#include "ui/activity/WelfareView.h"

#include "engine/core/Findings.h"

void WelfareView::addCallback(Task task) {
    notYetBuilt("WelfareView::addCallback");
    task();
}

void WelfareView::updateManaView() {
    notYetBuilt("WelfareView::updateManaView");
}
