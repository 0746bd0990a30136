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

int ActivityDB::getCurSpecialDup() const {
    notYetBuilt("ActivityDB::getCurSpecialDup");
    return 0;
}

bool ActivityDB::checkActiveContenCanSubmit(int /*activityId*/) const {
    notYetBuilt("ActivityDB::checkActiveContenCanSubmit");
    return false;
}

std::vector<ActivityContent> ActivityDB::getActData(int /*activityId*/) const {
    notYetBuilt("ActivityDB::getActData");
    return {};
}
