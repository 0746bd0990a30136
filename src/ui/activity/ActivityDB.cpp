#include "ui/activity/ActivityDB.h"

#include "engine/core/Findings.h"

bool ActivityDB::hasGroupBuyOpen() const {
    notYetBuilt("ActivityDB::hasGroupBuyOpen");
    return false;
}

int ActivityDB::getUnGotNum(int /*activityId*/) const {
    notYetBuilt("ActivityDB::getUnGotNum");
    return 0;
}
